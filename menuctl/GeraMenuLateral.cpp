// Writes MenuLateral.lystra: the side menu's ten groups with their items and
// a simple picture for each item, as the menu control saves them.
//   GeraMenuLateral <file>
#include "menuctl/VerticalMenu.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include "menuctl/EspacoNomes.h"

namespace Lystra {

namespace {

// The caption is UTF-8 text that main converts with fromUtf8; itens gives the order of the items
// in the group.
struct Grupo {
    const char* legenda;
    QColor cor;
    QStringList itens;
};

// A rounded tile in the group's colour with a white sign: a plus for a new
// record, a magnifier for a search, else the caption's initials.
QImage Figura(const QString& legenda, const QColor& cor)
{
    QImage imagem(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the transparent fill also keeps the area outside the
    // rounded corners clear.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor.darker(140), 1));
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The prefix decides and is case-sensitive: "Pesquisa Cheque" gets the magnifier, while
    // "Cadastro Cheque" falls through to its initials.
    if (legenda.startsWith(QStringLiteral("Novo"))) {
        p.drawLine(QPointF(16, 8), QPointF(16, 24));
        p.drawLine(QPointF(8, 16), QPointF(24, 16));
    } else if (legenda.startsWith(QStringLiteral("Pesquisa"))) {
        p.drawEllipse(QPointF(13.5, 13.5), 6, 6);
        p.drawLine(QPointF(18, 18), QPointF(25, 25));
    } else {
        QString sigla;
        // Words of one or two letters are skipped unless no initial has been taken yet: "Receber e
        // Pagar" gives "RP" and "O.S Entrada" gives "OE". A single initial, as in "Backup", is
        // drawn larger.
        for (const QString& palavra : legenda.split(' ', Qt::SkipEmptyParts))
            if (palavra.size() > 2 || sigla.isEmpty())
                sigla += palavra.at(0).toUpper();
        sigla = sigla.left(2);
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPixelSize(sigla.size() > 1 ? 13 : 17);
        fonte.setBold(true);
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, sigla);
    }
    return imagem;
}

}  // namespace

} // namespace Lystra

using namespace Lystra;

int main(int argc, char** argv)
{
    // Has to exist before the menu widget is made and before Figura draws text.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: GeraMenuLateral <arquivo>\n");
        // Exit code 2 means a missing argument; 1, further down, means the file could not be
        // written.
        return 2;
    }
    // The position in this list is the menu's number, counted from 1: "Ordem Serviço" is 4.
    const QList<Grupo> grupos = {
        {"Administração", QColor(0x80, 0x40, 0x00),
         {"Cadastro Cheque", "Pesquisa Cheque", "Receber e Pagar", "Movimento Caixa", "Registros"}},
        {"Cliente", QColor(0x00, 0x60, 0xB0), {"Novo cadastro", "Pesquisa"}},
        {"Fornecedor", QColor(0x60, 0x30, 0x90), {"Novo cadastro", "Pesquisa"}},
        {"Ordem Serviço", QColor(0x00, 0x80, 0x40),
         {"Novo cadastro", "O.S Entrada", "O.S Saída", "O.S Técnico", "O.S Visita"}},
        {"Produto", QColor(0xC0, 0x60, 0x00),
         {"Novo cadastro", "Pesquisa", "Pedido", "Controle estoque", "Reajuste de preço"}},
        {"Sistema", QColor(0x50, 0x50, 0x50), {"Backup", "Configurações", "Restaurar Backup"}},
        {"Site uteis", QColor(0x00, 0x80, 0x90),
         {"Site", "Fórum", "Dicas Defeitos", "Esquemas", "Favoritos"}},
        {"Usuário", QColor(0x90, 0x20, 0x40), {"Login", "Funcionário"}},
        {"Utilitário", QColor(0x40, 0x60, 0x20),
         {"Agenda", "Bloco Notas", "Banco Defeitos", "Calculadora", "Teste Backup"}},
        {"Venda", QColor(0xA0, 0x00, 0x00), {"Caixa", "Produto", "Pedido"}},
    };

    QWidget janela;  // the host window: pictures are kept inline
    Lystra::VerticalMenu menu(&janela);
    menu.resize(113, 505);
    menu.InitProperties();
    // The number of menus is set first, so that every m selected in the loop lies within it.
    menu.setMenusMax(static_cast<int>(grupos.size()));
    for (int m = 1; m <= grupos.size(); ++m) {
        const Grupo& g = grupos[m - 1];
        // The caption, item and picture setters take no index: they act on the menu and item
        // selected last. Selecting therefore comes before filling, and the counts from 1 become m
        // - 1 and i - 1 in the lists.
        menu.setMenuCur(m);
        menu.setMenuCaption(QString::fromUtf8(g.legenda));
        menu.setMenuItemsMax(static_cast<int>(g.itens.size()));
        for (int i = 1; i <= g.itens.size(); ++i) {
            menu.setMenuItemCur(i);
            menu.setMenuItemCaption(g.itens[i - 1]);
            menu.setMenuItemIcon(Figura(g.itens[i - 1], g.cor));
        }
    }
    menu.setCorFundo(16777215);
    menu.setCorLegenda(16384);
    menu.setMenuStartup(4);
    // The loop ends with menu 10 selected, so the selection is moved back to the startup menu
    // before saving.
    menu.setMenuCur(4);
    if (!menu.SalvaArquivo(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    return 0;
}
