#pragma once
// Values and helpers shared by every vertical menu of the process: the two
// colours (Windows numbers, 0x00BBGGRR), the hook that shows the setters'
// range messages, the hook of the picture file dialog, and the library's own
// small pictures (default item picture, scroll arrows).

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

#if defined(LYSTRA_BIBLIOTECA)
#define LYSTRA_EXPORTA Q_DECL_EXPORT
#else
#define LYSTRA_EXPORTA Q_DECL_IMPORT
#endif

namespace Lystra {

// Background of the surfaces and colour that erases borders and arrows.
inline constexpr int CorFundoPadrao = 12640511;  // &HC0E0FF
inline constexpr int CorLegendaPadrao = 0;       // black

LYSTRA_EXPORTA int CorFundo();
LYSTRA_EXPORTA void DefineCorFundo(int cor);
LYSTRA_EXPORTA int CorLegenda();
LYSTRA_EXPORTA void DefineCorLegenda(int cor);

// A Windows colour number (0x00BBGGRR) as a QColor.
LYSTRA_EXPORTA QColor CorWindows(int cor);

// Beeps and shows a range message with an OK button. Tests replace it.
using FuncaoAviso = std::function<void(const QString& texto)>;
LYSTRA_EXPORTA FuncaoAviso& Aviso();
LYSTRA_EXPORTA void MostraAviso(const QString& texto);

// Asks for a picture file (title, filter); "" when cancelled. Tests replace it.
using FuncaoEscolheArquivo = std::function<QString(const QString& titulo, const QString& filtro)>;
LYSTRA_EXPORTA FuncaoEscolheArquivo& EscolheArquivo();

// The library's built-in pictures.
LYSTRA_EXPORTA QImage ImagemPadraoItem();   // 32 x 32
LYSTRA_EXPORTA QImage ImagemSetaCima();     // 16 x 16
LYSTRA_EXPORTA QImage ImagemSetaBaixo();    // 16 x 16

}  // namespace Lystra
