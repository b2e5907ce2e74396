#pragma once
// The order search's statements and grid layouts, without a window. Eight
// keys search the service orders (O.S and phone: contains; name, type,
// brand, model and reseller: begins with; customer code: contains); in
// visit mode the keys O.S, Nome and Cód Cliente search the technical visits
// and the other keys are not offered. Soft-deleted rows are never found;
// the typed text is a bound value whose '%', '_' and '\' match themselves,
// letters whatever their case. Every key of the orders is served by an
// index on a shop of ten years.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Dialeto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace PesquisaOsDados {

enum Chave { Os = 0, Nome = 1, Tel = 2, Tipo = 3, Marca = 4, Modelo = 5, CodCliente = 6, Revendedor = 7 };
inline constexpr int TotalChaves = 8;

// Whether a key is offered in visit mode.
bool ChaveDeVisita(int chave);

// The search of a key: the table, the condition and where the rowids come
// from, the order, and the grid's columns in their places.
struct Consulta {
    QString tabela;
    QString condicao;
    QVariantList valores;
    QString ordem;
    QString origem;
    QString indice;
    QList<ModeloPaginado::Coluna> colunas;
    // The search plans alike whatever the text (CondicoesBusca::Fonte).
    bool umPlano = false;
};
// nullopt: the key has no search in this mode.
// The index hints and the trigram search in the dialect <d> of the
// connection.
std::optional<Consulta> Monta(const Dialeto& d, int chave, const QString& texto, bool visita);

// The grid column of the order (or visit) number, of the customer's name
// and of the internal key in the layout of a key (column 8 always).
struct Layout {
    int numero = 0;
    int nome = 1;
};
Layout LayoutDaChave(int chave, bool visita);
inline constexpr int ColunaCodOsAut = 8;

// The caption after a search: "Busca Ordem Serviço - 3 encontrados".
QString Legenda(qint64 total, bool visita);

} // namespace PesquisaOsDados

} // namespace delivery
