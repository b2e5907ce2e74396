/*
 * Collects the serial port names and prepares them for a choice box: a source function supplies
 * them, then blanks and repeats go and the rest are sorted.
 */
#include "pos/PortasSeriais.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <utility>
#include "pos/EspacoNomes.h"

namespace pos {

QStringList PortasDoSistema()
{
    QStringList r;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        r << p.portName();
    return r;
}

QStringList ListaPortasSeriais(const std::function<QStringList()>& fonte)
{
    QStringList r = fonte ? fonte() : QStringList();
    r.removeAll(QString());
    r.removeDuplicates();
    // By the name without its number, then by the number.
    auto partes = [](const QString& nome) {
        // Walks back over the final digits: "ttyS10" gives ("ttyS", 10), after ("ttyS", 2).
        // Without digits the number is 0.
        qsizetype i = nome.size();
        while (i > 0 && nome[i - 1].isDigit())
            --i;
        return std::make_pair(nome.left(i), nome.mid(i).toLongLong());
    };
    std::sort(r.begin(), r.end(), [&](const QString& a, const QString& b) { return partes(a) < partes(b); });
    return r;
}

} // namespace pos
