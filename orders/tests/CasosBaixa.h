#pragma once
// The stock write-off table every save of an order's parts must follow (the
// bench's and the complete card's): product 5 starts with 10 in stock.

#include "orders/BancadaDados.h"

#include <vector>
#include "orders/EspacoNomes.h"

namespace orders {

struct CasoBaixa {
    const char* nome;
    const char* gravada; // stored quantity; nullptr: a line added in this save
    bool baixada;        // stored BaixaEstoque
    const char* nova;    // quantity on the list
    SituacaoConserto situacao;
    int vezes;           // saves in a row
    const char* estoque; // stock of product 5 after (starts at 10)
    bool marcada;        // BaixaEstoque after
};

inline const std::vector<CasoBaixa>& CasosBaixa()
{
    static const std::vector<CasoBaixa> casos = {
        {"linha nova consertada", nullptr, false, "2", SituacaoConserto::Consertado, 1, "8", true},
        {"linha nova salva duas vezes", nullptr, false, "2", SituacaoConserto::Consertado, 2, "8", true},
        {"gravada aumentada antes da baixa", "2", false, "3", SituacaoConserto::Consertado, 1, "7", true},
        {"baixada aumentada", "3", true, "5", SituacaoConserto::Consertado, 1, "8", true},
        {"baixada diminuida", "3", true, "1", SituacaoConserto::Consertado, 1, "12", true},
        {"baixada mudada fora de consertado", "3", true, "4", SituacaoConserto::Orcamento, 1, "9", true},
        {"gravada nao consertada", "2", false, "2", SituacaoConserto::Orcamento, 1, "10", false},
        {"nova aguardando peca", nullptr, false, "2", SituacaoConserto::AguardaPeca, 1, "10", false},
        {"quantidade fracionada", nullptr, false, "1,5", SituacaoConserto::Consertado, 1, "8,5", true},
    };
    return casos;
}

} // namespace orders
