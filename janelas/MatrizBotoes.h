#pragma once
// A window's array of command buttons Botao(0), Botao(1)... in the order of
// its Botoes enum (layout and tab order), each created with the named slot
// its click calls:
//
//     Botao = CriaBotoes(this, {{QStringLiteral("&Salvar"), [this] { Salvar(); }},
//                               {QStringLiteral("&Fechar"), [this] { Fechar(); }}});

#include "shell/Funcoes.h"

#include <QPushButton>
#include <QString>
#include <QVector>
#include <functional>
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

} // namespace janelas
