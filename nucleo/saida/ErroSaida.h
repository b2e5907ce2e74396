#pragma once
// A failure of an output service (printer, document, workbook, e-mail): a
// number in the style of the system's error numbers and a Portuguese
// description that the asking window shows in its own message.

#include <QString>
#include <stdexcept>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class ErroSaida : public std::runtime_error {
public:
    // Numbers used: 482 printer, 53 file not found, 75 file access,
    // 5 anything else (a bad template, a missing program).
    explicit ErroSaida(const QString& descricao, int numero = 5)
        : std::runtime_error(descricao.toStdString()), descricao_(descricao), numero_(numero)
    {
    }
    const QString& Descricao() const { return descricao_; }
    int Numero() const { return numero_; }

private:
    QString descricao_;
    int numero_;
};

} // namespace nucleo
