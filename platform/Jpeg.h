#pragma once
// Pictures on disk: SaveJPG writes a picture as a JPEG file (the photos of
// employees, products and devices, quality 80), and the rules that place the
// shop's pictures in a folder of this computer.
//
//   try {
//       SaveJPG(quadro, caminho, 80);
//   } catch (const ErroSaveJPG& e) {
//       Mensagem(e.Descricao());   // "Cannot save the image, error number 7"
//   }
//
// The picture folder: the company setting PastaImagem names it. An absolute
// path ("/srv/norvat/imagens") is used as it is; any other text ("Imagem",
// the setting's default) is a folder under the database folder, its
// backslashes read as folder separators. A relative folder that runs through
// a file (the old default "Norvat\Imagem" where the program folder holds the
// program "Norvat") could never be made: the file's part is passed over
// ("Imagem" under the database folder). The server's name (NomeServidor)
// takes no part: the database folder already is the server's shared folder
// as this computer sees it.

#include <QImage>
#include <QString>
#include <stdexcept>
#include "platform/EspacoNomes.h"

namespace platform {

// The failure of SaveJPG: number 98775, source "GDI+.SaveJPG", description
// "Cannot save the image, error number " and the step's status.
class ErroSaveJPG : public std::runtime_error {
public:
    explicit ErroSaveJPG(int estado);
    static constexpr int NumeroErro = 98775;
    int Numero() const { return NumeroErro; }
    QString Fonte() const { return QStringLiteral("GDI+.SaveJPG"); }
    QString Descricao() const { return descricao_; }
    // The status of the step that failed (never 0).
    int Estado() const { return estado_; }

    // Status numbers of the steps.
    static constexpr int ImagemVazia = 2;     // no picture to save
    static constexpr int FalhaArquivo = 7;    // the file cannot be written (folder missing, no permission)
    static constexpr int FalhaCodificador = 1; // the JPEG encoder failed

private:
    int estado_;
    QString descricao_;
};

// Writes <imagem> as a JPEG file named <arquivo> (full path), whatever
// extension the name has, at <qualidade> (0 to 100). The file appears whole
// or not at all: a failure leaves no partial file and an existing file of
// that name as it was. Throws ErroSaveJPG.
void SaveJPG(const QImage& imagem, const QString& arquivo, int qualidade);

// The folder of the shop's pictures (rule at the top of the file).
QString PastaImagens(const QString& pastaImagem, const QString& pastaBanco);
// The setting's default: a folder that can exist in every layout (the build
// folder, where the program itself is named Norvat, the package's data
// folder, a workstation's share).
inline const QString PastaImagemPadrao = QStringLiteral("Imagem");

// A stored picture path as a path of this computer: a path written by a
// Windows workstation ("\\SERVIDOR\Norvat\Imagem\1JOAO.Jpg") is the file of
// that name in the picture folder, and so is a relative path ("1JOAO.Jpg",
// as every workstation stores a picture of the shared folder); an absolute
// path is used as it is.
QString LocalizaImagem(const QString& gravado, const QString& pastaImagens);

// How a picture file is stored so that every workstation finds it: its
// path relative to the picture folder. A file outside that folder is first
// copied into it as <nomeProposto> with the file's own extension ("(2)",
// "(3)"... before the extension when the name is taken by another file).
// Throws ErroSaveJPG (FalhaArquivo) when the copy cannot be made.
QString GuardaNaPastaImagens(const QString& arquivo, const QString& pastaImagens, const QString& nomeProposto);
// The path of <arquivo> relative to the picture folder; its absolute path
// when it lies outside the folder.
QString CaminhoNaPastaImagens(const QString& arquivo, const QString& pastaImagens);

// A proposed file name made of typed texts (a code, a name, a description),
// cleaned of folder separators and of the characters no file name may hold,
// so it always names a file inside the folder it is proposed in.
QString LimpaNomeArquivo(const QString& nome);

// Loads a picture file as an image only (never runs or opens anything else);
// a null image when the file is missing or not a picture.
QImage CarregaImagem(const QString& caminho);

} // namespace platform
