#pragma once
// A window's array of command buttons Botao(0), Botao(1)... in the order of
// its Botoes enum (layout and tab order), each created with the named slot
// its click calls:
//
//     Botao = CriaBotoes(this, {{QStringLiteral("&Salvar"), [this] { Salvar(); }},
//                               {QStringLiteral("&Fechar"), [this] { Fechar(); }}});
//
// or, for an array made by CriaMatrizBotoes, one table of button and slot:
//
//     const std::pair<int, void (Janela::*)()> comandos[] = {{Botoes::Salvar, &Janela::Salvar}, ...};
//     LigaBotoes(this, Botao, comandos);

#include "shell/Funcoes.h"

#include <QPushButton>
#include <QString>
#include <QVector>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>
#include "janelas/EspacoNomes.h"

namespace janelas {

struct BotaoDaMatriz {
    QString legenda;
    std::function<void()> clique;
};

inline QVector<QPushButton*> CriaBotoes(QWidget* janela, const std::vector<BotaoDaMatriz>& botoes)
{
    QStringList legendas;
    std::vector<std::function<void()>> cliques;
    for (const BotaoDaMatriz& b : botoes) {
        legendas << b.legenda;
        cliques.push_back(b.clique);
    }
    return CriaMatrizBotoes(janela, legendas, [cliques](int i) { cliques[std::size_t(i)](); });
}

// Each button of <comandos> calls its slot of <janela>.
template <class Janela, std::size_t N>
void LigaBotoes(Janela* janela, const QVector<QPushButton*>& botoes,
                const std::pair<int, void (Janela::*)()> (&comandos)[N])
{
    for (const auto& [botao, comando] : comandos)
        QObject::connect(botoes[botao], &QPushButton::clicked, janela, comando);
}

} // namespace janelas
