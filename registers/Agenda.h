#pragma once
// Agenda: the address book, one contact at a time in seven boxes, on the
// register window skeleton (JanelaCadastro). It opens on the first contact
// by name; any other contact is reached through the contact picker
// ("&Busca"), which hands its choice over with MostraContato(code). Buttons:
// "&Incluir"/"&Cancelar", "&Excluir"/"&Salvar", "&Busca", "Sai&r". Saving
// and deleting need no right (and no re-identification); deleting is
// physical. On leaving the CPF/CNPJ box the number is checked and, when
// valid, shown through its mask. With TipoLetra "True" typed letters become
// capitals; Enter moves on from the name box only.

#include "nucleo/Sessao.h"
#include "janelas/JanelaCadastro.h"
#include "registers/AgendaDados.h"

#include <QVector>
#include <optional>
#include "registers/EspacoNomes.h"

class QLabel;

namespace registers {

class Agenda : public JanelaCadastro {
    Q_OBJECT
public:
    explicit Agenda(Sessao& sessao);
    ~Agenda() override;

    // Leaving a box (the CPF/CNPJ box runs its check).
    void Text1_LostFocus(int Index);
    // The picker's hand-over: shows the contact with exactly this code and
    // makes it the current contact (an entry under way is dropped). False
    // when there is none.
    bool MostraContato(qint64 codigo);

    bool Novo() const { return Incluindo(); }
    std::optional<qint64> Atual() const { return Posicao(); }

    // The boxes Text1 and the buttons Botao (the skeleton's arrays).
    enum Caixas : int { NomeContato, Endereco, Telefones, Email, NomeEmpresa, CpfCnpj, IeRg };
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int { IncluiCancela, ExcluiSalva, Busca, Sair };
    };

    // "&Busca": the contact picker.
    void Busca();

    // Label1(i) captions the box Text1(i).
    using Rotulos = Caixas;
    QVector<QLabel*> Label1;
    QLabel* Label2 = nullptr;

protected:
    void CampoSaiu(QWidget* controle) override;
    void FalhaExclusao(const ErroBanco& erro) override { AvisaFalhaExclusao(erro); }

private:
    void MontaJanela();
};

} // namespace registers
