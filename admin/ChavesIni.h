#pragma once
// The keys of Norvat.ini the settings window shows and writes: the printing
// keys of section Impressao and the point-of-sale mark of section Kasslo (all
// written at every save, in one fixed order, each by the INI writer that
// keeps every other line of the file), and the network mode of section Local.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include "admin/EspacoNomes.h"

namespace admin {

// How a key holds its value.
enum class FormaChave {
    Copias, // a number of copies, "1" written when the box is empty
    Caixa,  // a check box, "1" / "0"
    Texto,  // a path, written as typed
    Opcao,  // an option button, "True" / "False"
};

struct ChaveIni {
    const char* secao;
    const char* chave; // as the save writes it
    FormaChave forma;
};

// The thirty keys in the order the save writes them (Kasslo/PontoVenda
// between EditaDevo and FotoImp).
const QList<ChaveIni>& ChavesImpressao();

// The keys as read from <arquivo>, by key name: a printing key never
// written as on a fresh install (LeImpressao), another absent key as empty
// text.
QHash<QString, QString> LeChavesImpressao(const QString& arquivo);
// Writes every key of ChavesImpressao from <valores> (by key name, as the
// window shows them: "1"/"0", "True"/"False", the text of a box). False when
// the file could not be written.
bool GravaChavesImpressao(const QString& arquivo, const QHash<QString, QString>& valores);

// A check box's key read back: its whole number as on/off; nullopt when the
// key is absent or not a number (the box then keeps its state).
std::optional<bool> LeCaixaIni(const QString& texto);

// The network mode of this computer, section Local (read back with the
// shared LeLocalBanco). Writes Servidor, Estacao and Caminho: on the server the program folder
// (without a closing separator), on a workstation the typed path. Returns
// the folder the database is in for the server, else empty text (a
// workstation's new path takes effect with the connection test). With no
// mode chosen nothing is written.
QString GravaModoRede(const QString& arquivo, bool servidor, bool estacao, const QString& caminhoDigitado,
                      const QString& pastaPrograma);

} // namespace admin
