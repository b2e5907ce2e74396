#pragma once
// Defeito ("Banco de defeitos"): the knowledge base of solved defects. The
// technician browses the entries by brand, adds, changes and deletes one
// (rows by DefeitoDados), and opens the defect search, whose choice comes
// back through MostraEntrada: exactly the chosen entry is shown.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orders/DefeitoDados.h"
#include "shell/Conectar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include "orders/EspacoNomes.h"

namespace orders {

class Defeito : public JanelaBase {
    Q_OBJECT
public:
    explicit Defeito(Sessao& sessao);
    ~Defeito() override;

    // The buttons. IncluirCancelar and ExcluirSalvar do what their caption
    // says at the moment ("&Incluir"/"&Cancelar", "&Excluir"/"&Salvar").
    void IncluirCancelar();
    void ExcluirSalvar();
    void Busca();
    void Sair();
    // The defect search's choice; false when that entry no longer exists.
    bool MostraEntrada(qint64 codDefeito);

    enum class Estado { Vazio, Mostrando, Novo, Alterado };
    Estado EstadoAtual() const { return estado_; }

    // Marca to Tipo single-line, the others several lines.
    enum Caixas : int { Marca, Modelo, Tipo, DescricaoDefeito, Solucao, Observacao };
    QWidget* Text1[6];
    QLabel* Label1[6]; // Label1(i) labels Text1(i)
    QLabel* Label2;
    // "&Incluir" and "&Excluir", "&Cancelar" and "&Salvar" while an entry is
    // new or changed.
    struct Botoes {
        enum Indice : int { IncluirCancelar, ExcluirSalvar, Busca, Sair };
    };
    QVector<QPushButton*> Botao;

private:
    void EstadoInicial();
    void MostraDefeito();
    bool GravaDefeito();
    void ExcluiDefeito();
    void MarcaAlteracao();
    void LimpaCampos();
    void HabilitaCampos(bool sim);
    EntradaDefeito LeCampos() const;
    void closeEvent(QCloseEvent* e) override;

    ConexaoJanela conexao_;
    QList<qint64> codigos_;
    int atual_ = -1;
    EntradaDefeito mostrada_;
    Estado estado_ = Estado::Vazio;
    bool preenchendo_ = false;
    bool alterado_ = false; // a box typed in since the last save or cancel
};

} // namespace orders
