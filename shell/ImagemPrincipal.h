#pragma once
// The picture behind the main window's child windows ([Imagem] Foto of the
// settings file, stretched over the whole client area), and the holder of
// the pictures the sheet printer takes: Logo for the head of a sheet and
// ImagemImprimir for the print picture the settings window chooses. The main
// window keeps it at the size of its client area, below every child window.

#include "nucleo/Sessao.h"
#include <QLabel>
#include <QWidget>
#include "shell/EspacoNomes.h"

namespace shell {

class ImagemPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit ImagemPrincipal(Sessao& sessao);

    // Reads [Imagem] Foto of the settings file and loads that picture into
    // Logo. An empty path clears the picture; a path that names no picture is
    // ignored (Logo keeps what it had).
    void CarregaFoto(const QString& arquivoIni = {});
    // The window's background becomes CorFundoForm.
    void AplicaCores();

    QLabel* Logo;
    QLabel* ImagemImprimir;

protected:
    void resizeEvent(QResizeEvent* e) override;

protected:
    Sessao& sessao_;
};

} // namespace shell
