#pragma once
// Reads back what the workbook writer produced: for each cell of each sheet,
// its value, whether it is text, a formula, its number format and borders.

#include "platform/saida/Zip.h"

#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

struct CelulaLida {
    QString valor;
    bool texto = false;
    bool formula = false;
    QString formatoNumero;
    bool bordas = false;
};

struct PlanilhaLida {
    QStringList planilhas;
    QMap<QString, CelulaLida> celulas; // "Estoque!A1"

    explicit PlanilhaLida(const QString& caminho)
    {
        const QList<EntradaZip> zip = LeZip(caminho);
        const auto parte = [&](const QString& nome) {
            const EntradaZip* e = EntradaNomeada(zip, nome);
            return e ? e->dados : QByteArray();
        };
        QStringList textos;
        for (QXmlStreamReader r(parte(QStringLiteral("xl/sharedStrings.xml"))); !r.atEnd();)
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"t")
                textos << r.readElementText();

        QMap<int, QString> formatos{{0, QStringLiteral("General")}, {4, QStringLiteral("#,##0.00")}};
        QList<bool> bordas;
        QList<QPair<QString, bool>> estilos;
        QString secao;
        for (QXmlStreamReader r(parte(QStringLiteral("xl/styles.xml"))); !r.atEnd();) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            const auto a = r.attributes();
            if (r.name() == u"numFmt")
                formatos[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
            else if (r.name() == u"borders" || r.name() == u"cellXfs" || r.name() == u"cellStyleXfs")
                secao = r.name().toString();
            else if (r.name() == u"border")
                bordas << false;
            else if (r.name() == u"left" && secao == u"borders" && a.value(QLatin1String("style")) == u"thin")
                bordas.last() = true;
            else if (r.name() == u"xf" && secao == u"cellXfs")
                estilos.append({formatos.value(a.value(QLatin1String("numFmtId")).toInt()),
                                bordas.value(a.value(QLatin1String("borderId")).toInt())});
        }
        for (QXmlStreamReader r(parte(QStringLiteral("xl/workbook.xml"))); !r.atEnd();)
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"sheet")
                planilhas << r.attributes().value(QLatin1String("name")).toString();
        for (int i = 0; i < planilhas.size(); ++i) {
            QString ref;
            CelulaLida celula;
            for (QXmlStreamReader r(parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1))); !r.atEnd();) {
                r.readNext();
                const auto a = r.attributes();
                if (r.isStartElement() && r.name() == u"c") {
                    ref = a.value(QLatin1String("r")).toString();
                    celula = CelulaLida();
                    celula.texto = a.value(QLatin1String("t")) == u"s";
                    const auto estilo = estilos.value(a.value(QLatin1String("s")).toInt());
                    celula.formatoNumero = estilo.first;
                    celula.bordas = estilo.second;
                } else if (r.isStartElement() && r.name() == u"f") {
                    celula.formula = true;
                } else if (r.isStartElement() && r.name() == u"v") {
                    celula.valor = r.readElementText();
                    if (celula.texto)
                        celula.valor = textos.value(celula.valor.toInt());
                } else if (r.isEndElement() && r.name() == u"c") {
                    celulas[planilhas[i] + QLatin1Char('!') + ref] = celula;
                }
            }
        }
    }

    bool Tem(const QString& ref) const { return celulas.contains(ref); }
    CelulaLida Celula(const QString& ref) const { return celulas.value(ref); }
};
