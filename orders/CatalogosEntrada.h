#pragma once
// What the intake looks up besides the order: the device-type, brand and
// reported-defect catalogues (read for the lists, extended with a name the
// user typed), the type's technician value, and the customer found by
// CPF/CNPJ or chosen by code. Exact keys with bound values throughout:
// type 5 never gives type 15's value, customer 1 is never customer 11.

#include "nucleo/Banco.h"

#include <QList>
#include <QString>
#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

namespace CatalogosEntrada {

// The texts the combos show when empty; they are never stored.
inline const QString PromptTipo = QStringLiteral("Selecione ao lado o Tipo -->");
inline const QString PromptMarca = QStringLiteral("Selecione a marca -->");
inline const QString PromptDefeito = QStringLiteral("Selecione o defeito");
// True when a combo's text is a name to keep (not empty, not a prompt).
bool EhNome(const QString& texto);

struct TipoAparelho {
    qint64 codigo = 0;
    QString tipo;
};
// Types in name order (rows without a name left out).
QList<TipoAparelho> Tipos(Banco& banco);
// Brands in name order.
QStringList Marcas(Banco& banco);

// The technician's value of a type, by its code.
struct ValorTipo {
    QString valor;
    bool porcentagem = false;
};
std::optional<ValorTipo> ValorDoTipo(Banco& banco, qint64 codTipo);

// Adds the name to the catalogue unless it is there already (letter case
// aside) or is not a name; true when a row was added.
bool AdicionaTipo(Banco& banco, const QString& tipo);
bool AdicionaMarca(Banco& banco, const QString& marca);

struct DefeitoCatalogo {
    qint64 codigo = 0;
    QString defeito;
};
// The reported-defect catalogue in text order.
QList<DefeitoCatalogo> Defeitos(Banco& banco);
// A defect confirmed in the combo: the catalogue's entry with that text
// (letter case aside), or a new entry under the next code (1 in an empty
// catalogue). nullopt when the text is not a name.
struct DefeitoConfirmado {
    qint64 codigo = 0;
    QString defeito;
    bool novo = false;
};
std::optional<DefeitoConfirmado> ConfirmaDefeito(Banco& banco, const QString& texto);

// A customer as the intake's boxes show it.
struct ClienteOs {
    QString codigo, nome, endereco, numero, bairro, cidade, telefone, celular, cpfCnpj;
    bool bloqueado = false;
};
// The first customer (soft-deleted ones too) whose CPF/CNPJ is exactly these
// characters.
std::optional<ClienteOs> ClientePorCpfCnpj(Banco& banco, const QString& cpfCnpj);
// The customer with exactly this code (the name breaks a tie between legacy
// rows that share a code).
std::optional<ClienteOs> ClientePorCodigo(Banco& banco, const QString& codigo, const QString& nome = {});

// The CPF/CNPJ box when it loses the focus: the box's text afterwards, the
// message to show (empty: none), the box's new length limit (0: unchanged),
// whether the box is emptied and focused again, and whether to look the
// number up.
struct EntradaCpfCnpj {
    QString texto, mensagem;
    int limite = 0;
    bool devolveFoco = false;
    bool busca = false;
};
// The card's box (ConfereCpfCnpjCaixa) and the intake's box, whose wording
// for twelve digits ends with a double quote.
EntradaCpfCnpj ConfereCpfCnpjCaixa(const QString& texto);
EntradaCpfCnpj ConfereCpfCnpjEntrada(const QString& texto);

} // namespace CatalogosEntrada

} // namespace orders
