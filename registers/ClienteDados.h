#pragma once
// The customer table as the customer register reads and writes it, the
// customer's service-order history, and the texts the register hands to the
// service-order and visit windows. No widgets: tests call these directly.

#include "janelas/CadastroDados.h"
#include "shell/Acoes.h"
#include "janelas/ModeloPaginado.h"
#include "registers/EspacoNomes.h"

namespace registers {

// Table Cliente: code CodCliente (text digits), soft delete by Excluidos.
DescricaoCadastro DescricaoCliente();

// The register's boxes as the hand-overs need them.
struct CamposCliente {
    QString codigo, nome, endereco, numero, complemento, bairro, cep, cidade, estado, telefone, telFax, celular,
        cpfCnpj;
};

// "Nova &O.S" to the intake: the street as street, "-" and complement.
Entregas::ClienteParaOs MontaClienteParaOs(const CamposCliente& c);
// "O.S &Visita": "Tel: <phone>  Cel: <mobile>", then street " nº " number,
// complement, district "-" CEP, city "/" state, on lines of their own.
QString MontaEndTel(const CamposCliente& c);
// The state ("SP", "AM"...) a CEP's first five digits belong to, by the
// post office's ranges; empty text for a CEP of fewer than five digits or
// of no range.
QString EstadoDoCep(const QString& cep);
// The address-and-phones text of the stored customer with this code (the
// row whose name is <nome> first, when legacy rows share the code), its
// phones and CEP masked as the register shows them; nullopt when there is
// no such customer. Throws ErroBanco.
std::optional<QString> EndTelCliente(Banco& banco, const QString& codigo, const QString& nome);

// The register's caption with the history: "Cadastro de cliente    <n>
// registros  --  Histórico Cliente <orders>   -  Alterado por: <user>".
QString LegendaHistorico(int registros, int ordens, const QString& alteradoPor);

// The customer's service orders (deleted ones too, in the table's order),
// for the history grid: "O.S", "Tipo", "Marca", "Série", "Valor" and the
// internal key CodOsAut (a column too narrow to see).
class HistoricoCliente {
public:
    enum Coluna { ColOs = 0, ColTipo, ColMarca, ColSerie, ColValor, ColCodOsAut };
    explicit HistoricoCliente(ModeloPaginado& modelo) : modelo_(modelo) {}
    // Fills the model with the orders of exactly this customer code and
    // returns how many there are. Throws ErroBanco.
    int Preenche(Banco& banco, const QString& codCliente);
    // Header only.
    void Limpa();
    static QStringList Cabecalhos();

private:
    ModeloPaginado& modelo_;
};

} // namespace registers
