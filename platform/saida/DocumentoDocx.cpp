/*
 * Fills in a Word template held in memory as the entries of its zip package plus the main part's
 * XML as text. Opening checks the package, finds the main part through the relationships and turns
 * a template's content type into a document's; an older format goes through LibreOffice first.
 * Each change tokenizes the current XML, works out its edits by token offsets and then replaces
 * the whole string, so an Estrutura is good only until xml_ changes. Untouched markup is copied as
 * it stands. Saving puts the XML back into a copy of the entries, so one object can be changed and
 * saved again.
 */
#include "platform/saida/DocumentoDocx.h"

#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/LibreOffice.h"
#include "nucleo/saida/XmlBruto.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

const QString NsWord = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// Content types of the main part: AbreOoxml rewrites the template's into the document's and
// refuses other ones.
const QString TipoDocumento = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString TipoModelo = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");

// Marks a place in a paragraph's text that no placeholder can span.
constexpr char16_t Barreira = 0xFFFF;

// The parsed structure of the main part: every element's matching end tag and
// parent, and the text nodes (w:t) grouped by paragraph.
struct Estrutura {
    // Offsets in the tokens point into the string that was parsed, so a change to that string
    // makes the whole structure stale.
    std::vector<TokenXml> tokens;
    std::vector<qsizetype> fim;  // Abre: index of its Fecha; Vazio: itself; others -1
    std::vector<qsizetype> pai;  // index of the parent element's Abre token, -1 at the top
    QString prefixo;             // "w:" for the WordprocessingML names

    QString Nome(qsizetype i) const { return tokens[size_t(i)].nome; }
    bool Eh(qsizetype i, QLatin1String local) const
    {
        const QString& n = tokens[size_t(i)].nome;
        // The length test makes the two ends meet without overlap, which compares the full name
        // without building a string: with prefix "w:", "w:tab" (5 = 2 + 3) is "tab" and "w:tabs"
        // is not.
        return n.size() == prefixo.size() + local.size() && n.startsWith(prefixo) && n.endsWith(local);
    }
    bool Elemento(qsizetype i) const
    {
        const auto t = tokens[size_t(i)].tipo;
        return t == TokenXml::Abre || t == TokenXml::Vazio;
    }
};

// A text node with its content decoded. The two token indexes bound the piece of XML that
// Substitui writes anew when mudou is set; other nodes keep their original markup.
struct NoTexto {
    qsizetype abre;  // token of <w:t> (or <w:t/>)
    qsizetype fecha; // token of </w:t> (the same for <w:t/>)
    QString texto;
    bool mudou = false;
};

// A paragraph's pieces in order: the index of a text node, or a separator
// (a tab, a line break, a drawing, a nested paragraph...) given as -1 - char.
struct Paragrafo {
    // Values from 0 up index the list of text nodes. A tab (9) is stored as -10, and -1 - (-10)
    // gives 9 back; the offset of one keeps even character 0 apart from node 0.
    std::vector<qsizetype> pecas;
};

// Finds the prefix the document gives to the Word namespace, since the usual "w:" is only a
// convention. The result is empty when that namespace is the default one, and "w:" when the root
// doesn't declare it.
QString PrefixoWord(const QString& xml, const std::vector<TokenXml>& tokens)
{
    for (const TokenXml& t : tokens) {
        if (t.tipo != TokenXml::Abre && t.tipo != TokenXml::Vazio)
            continue;
        // The root element declares the namespaces.
        const QStringView tag = QStringView(xml).mid(t.inicio, t.fim - t.inicio);
        // Group 1 is the prefix, absent in a plain xmlns declaration; group 2 is the namespace
        // address.
        static const QRegularExpression re(QStringLiteral("xmlns(?::([\\w.-]+))?\\s*=\\s*[\"']([^\"']*)[\"']"));
        auto it = re.globalMatch(tag.toString());
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.captured(2) == NsWord)
                return m.captured(1).isEmpty() ? QString() : m.captured(1) + QLatin1Char(':');
        }
        break;
    }
    return QStringLiteral("w:");
}

// Pairs opening and closing tags with a stack in a single pass. It throws on a closing tag that
// doesn't match the innermost open one and on elements left open, so callers can use fim of an
// opening tag without testing for -1.
Estrutura Analisa(const QString& xml)
{
    Estrutura e;
    e.tokens = TokenizaXml(xml);
    e.prefixo = PrefixoWord(xml, e.tokens);
    const size_t n = e.tokens.size();
    e.fim.assign(n, -1);
    e.pai.assign(n, -1);
    std::vector<qsizetype> pilha;
    for (size_t i = 0; i < n; ++i) {
        const TokenXml& t = e.tokens[i];
        // Read before the push below, so an opening tag gets its container as parent and not
        // itself.
        e.pai[i] = pilha.empty() ? -1 : pilha.back();
        switch (t.tipo) {
        case TokenXml::Abre:
            pilha.push_back(qsizetype(i));
            break;
        case TokenXml::Vazio:
            e.fim[i] = qsizetype(i);
            break;
        case TokenXml::Fecha:
            if (pilha.empty() || e.tokens[size_t(pilha.back())].nome != t.nome)
                throw ErroSaida(QStringLiteral("O documento está danificado (XML inválido)."), 5);
            e.fim[size_t(pilha.back())] = qsizetype(i);
            pilha.pop_back();
            // The stack top was the element itself until the pop; now the closing tag gets the
            // same parent as its opening tag.
            e.pai[i] = pilha.empty() ? -1 : pilha.back();
            break;
        default:
            break;
        }
    }
    if (!pilha.empty())
        throw ErroSaida(QStringLiteral("O documento está danificado (XML inválido)."), 5);
    return e;
}

// Tabs and breaks map to the character they stand for in plain text; other separators become
// U+FFFC, which Texto leaves out.
QChar CaractereSeparador(const Estrutura& e, qsizetype i)
{
    if (e.Eh(i, QLatin1String("tab")) || e.Eh(i, QLatin1String("ptab")))
        return QLatin1Char('\t');
    if (e.Eh(i, QLatin1String("br")) || e.Eh(i, QLatin1String("cr")))
        return QLatin1Char('\n');
    return QChar(0xFFFC);
}

// Collects the text nodes of every paragraph.
void ColetaTextos(const QString& xml, const Estrutura& e, std::vector<NoTexto>& nos, std::vector<Paragrafo>& pars)
{
    std::vector<qsizetype> abertos;  // paragraphs open, innermost last
    const qsizetype n = qsizetype(e.tokens.size());
    for (qsizetype i = 0; i < n; ++i) {
        const TokenXml& t = e.tokens[size_t(i)];
        if (t.tipo == TokenXml::Fecha) {
            if (e.Eh(i, QLatin1String("p")) && !abertos.empty())
                abertos.pop_back();
            continue;
        }
        if (!e.Elemento(i))
            continue;
        if (e.Eh(i, QLatin1String("p"))) {
            // A paragraph inside another, as in a text box, cuts the outer one's text here: a
            // placeholder can't start before the box and end after it.
            if (!abertos.empty())
                pars[size_t(abertos.back())].pecas.push_back(-1 - 0xFFFC);
            // A self-closed paragraph has no content and no closing tag to pop, so it isn't opened
            // and adds no line to Texto.
            if (t.tipo == TokenXml::Abre) {
                pars.emplace_back();
                // An index and not a pointer, because pars may move its elements when it grows.
                abertos.push_back(qsizetype(pars.size()) - 1);
            }
            continue;
        }
        if (abertos.empty())
            continue;
        Paragrafo& p = pars[size_t(abertos.back())];
        if (e.Eh(i, QLatin1String("t"))) {
            NoTexto no{i, e.fim[size_t(i)], QString()};
            if (t.tipo == TokenXml::Abre) {
                const qsizetype de = t.fim;
                const qsizetype ate = e.tokens[size_t(no.fecha)].inicio;
                no.texto = DecodificaTextoXml(QStringView(xml).mid(de, ate - de));
                // Jumps to the closing tag, so the node's content isn't walked as tokens.
                i = no.fecha;
            }
            p.pecas.push_back(qsizetype(nos.size()));
            nos.push_back(std::move(no));
            continue;
        }
        // Only the separator itself is recorded. The walk still goes into a drawing or an object,
        // so paragraphs of a text box inside it are collected too.
        const bool separador = e.Eh(i, QLatin1String("tab")) || e.Eh(i, QLatin1String("ptab")) ||
                               e.Eh(i, QLatin1String("br")) || e.Eh(i, QLatin1String("cr")) ||
                               e.Eh(i, QLatin1String("sym")) || e.Eh(i, QLatin1String("noBreakHyphen")) ||
                               e.Eh(i, QLatin1String("softHyphen")) || e.Eh(i, QLatin1String("drawing")) ||
                               e.Eh(i, QLatin1String("pict")) || e.Eh(i, QLatin1String("object")) ||
                               e.Eh(i, QLatin1String("fldChar")) || e.Eh(i, QLatin1String("footnoteReference")) ||
                               e.Eh(i, QLatin1String("endnoteReference"));
        // A tab stop in the paragraph's properties is no character.
        if (separador && !(e.pai[size_t(i)] >= 0 && e.Eh(e.pai[size_t(i)], QLatin1String("tabs"))))
            p.pecas.push_back(-1 - CaractereSeparador(e, i).unicode());
    }
}

// The text of a run written as WordprocessingML: w:t pieces with line breaks
// and tabs as their own elements.
QString TextoComoXml(const QString& prefixo, const QString& texto)
{
    // Without xml:space="preserve" a word processor may drop the spaces at the ends of the piece,
    // which would join words of neighbouring runs.
    const QString abre = QStringLiteral("<%1t xml:space=\"preserve\">").arg(prefixo);
    const QString fecha = QStringLiteral("</%1t>").arg(prefixo);
    QString r = abre;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair counts as one break; a lone CR or LF counts as one as well.
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // A break can't sit inside a text element, so the current one is closed and another
            // opened after it: "a\nb" becomes text, break, text. The pieces are siblings and must
            // be written inside a run.
            r += fecha + QStringLiteral("<%1br/>").arg(prefixo) + abre;
        } else if (c == QLatin1Char('\t')) {
            r += fecha + QStringLiteral("<%1tab/>").arg(prefixo) + abre;
        } else {
            r += EscapaXml(QString(c));
        }
    }
    return r + fecha;
}

// Both tokens are included. The same index twice gives just that tag, as the cell builder uses it
// for a cell's opening tag.
QString Trecho(const QString& xml, const Estrutura& e, qsizetype de, qsizetype ate)
{
    const qsizetype a = e.tokens[size_t(de)].inicio;
    return xml.mid(a, e.tokens[size_t(ate)].fim - a);
}

// The first child element of pai with the given local name, or -1.
qsizetype Filho(const Estrutura& e, qsizetype pai, QLatin1String local)
{
    // Taking -1 for pai lets lookups be chained: a missing paragraph gives a missing run, which
    // gives missing run properties, with no tests in between.
    if (pai < 0 || e.tokens[size_t(pai)].tipo != TokenXml::Abre)
        return -1;
    for (qsizetype i = pai + 1; i < e.fim[size_t(pai)]; ++i) {
        if (e.Elemento(i) && e.pai[size_t(i)] == pai) {
            if (e.Eh(i, local))
                return i;
            // Skips the child's whole subtree; the loop's own increment then lands on the token
            // after its end.
            i = e.fim[size_t(i)];
        }
    }
    return -1;
}

// The nearest ancestor of i with the given local name, or -1.
qsizetype Ancestral(const Estrutura& e, qsizetype i, QLatin1String local)
{
    for (qsizetype a = e.pai[size_t(i)]; a >= 0; a = e.pai[size_t(a)])
        if (e.Eh(a, local))
            return a;
    return -1;
}

QString MensagemModelo(const QString& caminho, const QString& texto)
{
    return QStringLiteral("O modelo %1 %2").arg(QDir::toNativeSeparators(caminho), texto);
}

} // namespace

// Decides by content and not by extension, so a .docx saved under a .doc name still opens
// directly.
DocumentoDocx DocumentoDocx::AbreModelo(const QString& caminho)
{
    QFile arquivo(caminho);
    // A folder fails this test too and is reported as not found.
    if (!QFileInfo(caminho).isFile())
        throw ErroSaida(MensagemModelo(caminho, QStringLiteral("não foi encontrado.")), 53);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroSaida(MensagemModelo(caminho, QStringLiteral("não pôde ser lido.")), 75);
    const QByteArray inicio = arquivo.read(4);
    arquivo.close();
    // The signature that starts a zip file. A file with fewer than four bytes doesn't match and
    // takes the legacy path.
    if (inicio == QByteArray("PK\x03\x04", 4))
        return AbreOoxml(caminho, caminho);
    // A legacy document (.doc, .dot, or RTF saved with that name).
    if (!LibreOfficeInstalado())
        throw ErroSaida(MensagemModelo(caminho, QStringLiteral("está no formato antigo do Word (.doc). Salve-o como "
                                                               ".docx no editor de textos ou instale o LibreOffice "
                                                               "para que o programa o converta.")),
                        5);
    // The original path goes along for the messages, so that an error names the file the user
    // knows and not the converted copy.
    return AbreOoxml(ConverteModeloAntigo(caminho), caminho);
}

// Reads the package from caminho but names nomeMostrado in its own messages. On success parte_
// names an entry present in entradas_, and xml_ has passed Analisa.
DocumentoDocx DocumentoDocx::AbreOoxml(const QString& caminho, const QString& nomeMostrado)
{
    DocumentoDocx d;
    try {
        d.entradas_ = LeZip(caminho);
    } catch (const ErroSaida& e) {
        // An error numbered 53 keeps its own message; other read failures are reported as an
        // invalid document.
        if (e.Numero() == 53)
            throw;
        throw ErroSaida(MensagemModelo(nomeMostrado, QStringLiteral("não é um documento do Word válido.")), 5);
    }
    const auto naoWord = [&] {
        return ErroSaida(MensagemModelo(nomeMostrado, QStringLiteral("não é um documento do Word.")), 5);
    };

    // The main part, from the package's relationships.
    const EntradaZip* rels = EntradaNomeada(d.entradas_, QStringLiteral("_rels/.rels"));
    if (!rels)
        throw naoWord();
    QXmlStreamReader leitor(rels->dados);
    // Stops at the first matching relationship. XML that can't be read also ends the loop, with
    // parte_ still empty, and is refused below.
    while (!leitor.atEnd() && d.parte_.isEmpty()) {
        if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == u"Relationship" &&
            leitor.attributes().value(QLatin1String("Type")).endsWith(u"/officeDocument")) {
            QString alvo = leitor.attributes().value(QLatin1String("Target")).toString();
            // Targets may be written from the package root ("/word/document.xml"), while the
            // entries are looked up without the leading slash.
            while (alvo.startsWith(QLatin1Char('/')))
                alvo.remove(0, 1);
            d.parte_ = alvo;
        }
    }
    // Both pointers lead into d.entradas_, so the new content type set below is part of what Salva
    // writes.
    EntradaZip* principal = d.parte_.isEmpty() ? nullptr : EntradaNomeada(d.entradas_, d.parte_);
    EntradaZip* tipos = EntradaNomeada(d.entradas_, QStringLiteral("[Content_Types].xml"));
    if (!principal || !tipos)
        throw naoWord();

    // A template (.dotx) becomes a document; one with macros is refused, as
    // a .docx may not carry them.
    QString textoTipos = QString::fromUtf8(tipos->dados);
    // The content type list names parts with a leading slash, which the entry names lack.
    const QString parteNome = QLatin1Char('/') + d.parte_;
    static const QRegularExpression override_(QStringLiteral("<Override\\b[^>]*>"));
    bool achou = false;
    auto it = override_.globalMatch(textoTipos);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString tag = m.captured(0);
        if (AtributoXml(tag, QStringLiteral("PartName")).compare(parteNome, Qt::CaseInsensitive) != 0)
            continue;
        achou = true;
        const QString tipo = AtributoXml(tag, QStringLiteral("ContentType"));
        if (tipo == TipoModelo) {
            QString nova = tag;
            nova.replace(TipoModelo, TipoDocumento);
            // The captured positions belong to the text before this replacement, which is one
            // reason to leave the loop after the part's entry is handled.
            textoTipos.replace(m.capturedStart(0), m.capturedLength(0), nova);
            tipos->dados = textoTipos.toUtf8();
        } else if (tipo.contains(QLatin1String("macroEnabled"))) {
            throw ErroSaida(MensagemModelo(nomeMostrado, QStringLiteral("contém macros. Salve-o no editor de textos "
                                                                        "como .docx ou .dotx.")),
                            5);
        } else if (tipo != TipoDocumento) {
            throw naoWord();
        }
        break;
    }
    if (!achou) {
        // No entry of its own: the type that every part of its extension has.
        static const QRegularExpression padrao(QStringLiteral("<Default\\b[^>]*>"));
        const QString extensao = QFileInfo(d.parte_).suffix();
        auto p = padrao.globalMatch(textoTipos);
        while (p.hasNext() && !achou) {
            const QString tag = p.next().captured(0);
            // Only the plain document type is accepted here: the entry covers all parts with that
            // extension, so it isn't rewritten for a template.
            achou = AtributoXml(tag, QStringLiteral("Extension")).compare(extensao, Qt::CaseInsensitive) == 0 &&
                    AtributoXml(tag, QStringLiteral("ContentType")) == TipoDocumento;
        }
    }
    if (!achou)
        throw naoWord();

    QByteArray dados = principal->dados;
    // The UTF-8 byte order mark is dropped so that xml_ begins with the markup; Salva writes the
    // part without it.
    if (dados.startsWith("\xEF\xBB\xBF"))
        dados.remove(0, 3);
    d.xml_ = QString::fromUtf8(dados);
    Analisa(d.xml_);  // refuses a damaged part now rather than at the first change
    return d;
}

// Replaces procura, ignoring case, even where the editor has split it over several runs, and
// returns the number of replacements. The value goes into the node where the match starts and so
// takes that run's format. Edits are made in nos alone; xml_ is rebuilt once at the end, so the
// offsets in e hold throughout.
int DocumentoDocx::Substitui(const QString& procura, const QString& valor)
{
    if (procura.isEmpty())
        return 0;
    const Estrutura e = Analisa(xml_);
    std::vector<NoTexto> nos;
    std::vector<Paragrafo> pars;
    ColetaTextos(xml_, e, nos, pars);

    int trocas = 0;
    for (const Paragrafo& p : pars) {
        qsizetype de = 0;
        for (;;) {
            // The paragraph's text as it stands, and where each node starts.
            QString texto;
            // Built again after each replacement, because the new value shifts the start of the
            // nodes that follow.
            std::vector<qsizetype> inicios(p.pecas.size());
            for (size_t k = 0; k < p.pecas.size(); ++k) {
                inicios[k] = texto.size();
                if (p.pecas[k] >= 0)
                    texto += nos[size_t(p.pecas[k])].texto;
                else
                    texto += QChar(Barreira);
            }
            const qsizetype a = texto.indexOf(procura, de, Qt::CaseInsensitive);
            if (a < 0)
                break;
            const qsizetype b = a + procura.size();
            // The nodes holding the first and the last character of the match.
            size_t k1 = 0, k2 = 0;
            // Nodes "Sr. #NO" and "ME#, ok" start at 0 and 7. Searching "#NOME#" gives a = 4 and b
            // = 10: position 4 falls in the first, position 9 in the second. Empty nodes cover no
            // position and are never picked.
            for (size_t k = 0; k < p.pecas.size(); ++k) {
                if (p.pecas[k] < 0)
                    continue;
                const qsizetype ini = inicios[k];
                const qsizetype fimNo = ini + nos[size_t(p.pecas[k])].texto.size();
                if (a >= ini && a < fimNo)
                    k1 = k;
                if (b - 1 >= ini && b - 1 < fimNo)
                    k2 = k;
            }
            NoTexto& primeiro = nos[size_t(p.pecas[k1])];
            NoTexto& ultimo = nos[size_t(p.pecas[k2])];
            // In that example this is the second node from 10 - 7 = 3 on, ", ok"; with the value
            // "Ana" the first node becomes "Sr. Ana".
            const QString resto = ultimo.texto.mid(b - inicios[k2]);
            // No separator can lie between k1 and k2, since its Barreira would have broken the
            // match, so these pieces are valid node indexes. This needs a procura without U+FFFF.
            for (size_t k = k1 + 1; k < k2; ++k) {
                NoTexto& meio = nos[size_t(p.pecas[k])];
                meio.texto.clear();
                meio.mudou = true;
            }
            if (k2 != k1) {
                ultimo.texto = resto;
                ultimo.mudou = true;
                primeiro.texto = primeiro.texto.left(a - inicios[k1]) + valor;
            } else {
                primeiro.texto = primeiro.texto.left(a - inicios[k1]) + valor + resto;
            }
            primeiro.mudou = true;
            ++trocas;
            // Going on after the inserted value keeps a value that contains procura from being
            // replaced without end.
            de = a + valor.size();
        }
    }
    if (trocas == 0)
        return 0;

    // Copies the XML between changed nodes as it is and writes the changed ones anew; copiado is
    // the end of what has been passed so far.
    QString novo;
    novo.reserve(xml_.size() + 256);
    qsizetype copiado = 0;
    for (const NoTexto& no : nos) {
        if (!no.mudou)
            continue;
        const qsizetype a = e.tokens[size_t(no.abre)].inicio;
        novo += QStringView(xml_).mid(copiado, a - copiado);
        novo += TextoComoXml(e.prefixo, no.texto);
        copiado = e.tokens[size_t(no.fecha)].fim;
    }
    novo += QStringView(xml_).mid(copiado);
    xml_ = novo;
    return trocas;
}

// Fills the last row of the first table and adds an emptied copy below it, which the next call
// fills in turn. A header and a blank row become, after two calls, header, first, second and
// blank. The checks throw before xml_ is touched.
void DocumentoDocx::AcrescentaLinhaTabela(const QStringList& celulas)
{
    const Estrutura e = Analisa(xml_);
    const qsizetype n = qsizetype(e.tokens.size());
    const QString& w = e.prefixo;

    // The first table of the main text (not one inside another table or a text box).
    qsizetype tabela = -1;
    for (qsizetype i = 0; i < n && tabela < 0; ++i)
        if (e.tokens[size_t(i)].tipo == TokenXml::Abre && e.Eh(i, QLatin1String("tbl")) &&
            Ancestral(e, i, QLatin1String("tbl")) < 0 && Ancestral(e, i, QLatin1String("txbxContent")) < 0)
            tabela = i;
    if (tabela < 0)
        throw ErroSaida(QStringLiteral("O modelo não tem tabela para receber as linhas."), 5);

    qsizetype linha = -1;
    // Keeps the last match. Comparing the nearest table leaves out rows of nested tables, while
    // rows wrapped in another element still count.
    for (qsizetype i = tabela + 1; i < e.fim[size_t(tabela)]; ++i)
        if (e.tokens[size_t(i)].tipo == TokenXml::Abre && e.Eh(i, QLatin1String("tr")) &&
            Ancestral(e, i, QLatin1String("tbl")) == tabela)
            linha = i;
    if (linha < 0)
        throw ErroSaida(QStringLiteral("A tabela do modelo não tem linhas."), 5);

    std::vector<qsizetype> cels;
    // The same test by nearest row leaves out the cells of a table nested in this row.
    for (qsizetype i = linha + 1; i < e.fim[size_t(linha)]; ++i)
        if (e.tokens[size_t(i)].tipo == TokenXml::Abre && e.Eh(i, QLatin1String("tc")) &&
            Ancestral(e, i, QLatin1String("tr")) == linha)
            cels.push_back(i);
    // Spare cells are allowed; linhaCom keeps their content in the filled row.
    if (qsizetype(cels.size()) < celulas.size())
        throw ErroSaida(QStringLiteral("A última linha da tabela do modelo tem %1 células; são necessárias %2.")
                            .arg(cels.size())
                            .arg(celulas.size()),
                        5);

    // A cell with its own properties and its first paragraph's format, holding texto.
    const auto celula = [&](qsizetype c, const QString& texto) {
        QString r = Trecho(xml_, e, c, c);  // <w:tc>
        const qsizetype tcPr = Filho(e, c, QLatin1String("tcPr"));
        if (tcPr >= 0)
            r += Trecho(xml_, e, tcPr, e.fim[size_t(tcPr)]);
        // Only the first paragraph serves as a pattern; the rest of the cell's content is not
        // carried over. A paragraph is written even for an empty text, as the format requires one
        // in a cell.
        const qsizetype par = Filho(e, c, QLatin1String("p"));
        r += QStringLiteral("<%1p>").arg(w);
        const qsizetype pPr = Filho(e, par, QLatin1String("pPr"));
        if (pPr >= 0)
            r += Trecho(xml_, e, pPr, e.fim[size_t(pPr)]);
        if (!texto.isEmpty()) {
            r += QStringLiteral("<%1r>").arg(w);
            // The first run's format, or else the paragraph mark's, which
            // is what text typed into an empty cell takes.
            const qsizetype run = Filho(e, par, QLatin1String("r"));
            const qsizetype rPr = Filho(e, run, QLatin1String("rPr"));
            // An emptied cell has no run, so when the next call fills it the format comes from
            // this mark.
            const qsizetype marca = Filho(e, pPr, QLatin1String("rPr"));
            if (rPr >= 0) {
                r += Trecho(xml_, e, rPr, e.fim[size_t(rPr)]);
            } else if (marca >= 0) {
                // Revision marks belong to the paragraph mark, not to a run.
                static const QRegularExpression revisao(
                    QStringLiteral("<(\\w+:)?(ins|del|moveFrom|moveTo)\\b[^>]*/>|<(\\w+:)?rPrChange\\b.*</(\\w+:)?rPrChange>"),
                    QRegularExpression::DotMatchesEverythingOption | QRegularExpression::InvertedGreedinessOption);
                // With the greediness inverted, ".*" stops at the first closing rPrChange and
                // doesn't swallow properties that follow it.
                r += Trecho(xml_, e, marca, e.fim[size_t(marca)]).remove(revisao);
            }
            r += TextoComoXml(w, texto);
            r += QStringLiteral("</%1r>").arg(w);
        }
        r += QStringLiteral("</%1p></%1tc>").arg(w);
        return r;
    };
    // The row with the given texts in its first cells (nullptr: every cell emptied).
    const auto linhaCom = [&](const QStringList* textos) {
        QString r;
        qsizetype de = linha;
        for (size_t k = 0; k < cels.size(); ++k) {
            const qsizetype c = cels[k];
            // With two texts and four cells, the first two are rebuilt and the last two are
            // skipped here, to be copied whole by the final piece after the loop.
            const bool troca = !textos || qsizetype(k) < textos->size();
            if (!troca)
                continue;
            // Copies what lies before the cell: the row's tag and properties for the first one,
            // and whatever stands between cells for the next.
            r += xml_.mid(e.tokens[size_t(de)].inicio, e.tokens[size_t(c)].inicio - e.tokens[size_t(de)].inicio);
            r += celula(c, textos ? textos->at(qsizetype(k)) : QString());
            // The token after the cell's end is always there, being at the latest the row's
            // closing tag.
            de = e.fim[size_t(c)] + 1;
        }
        const qsizetype fimLinha = e.fim[size_t(linha)];
        r += xml_.mid(e.tokens[size_t(de)].inicio, e.tokens[size_t(fimLinha)].fim - e.tokens[size_t(de)].inicio);
        return r;
    };

    QString vazia = linhaCom(nullptr);
    // The copy must not repeat the row's identifiers.
    static const QRegularExpression ids(QStringLiteral("\\s+w14:(paraId|textId)\\s*=\\s*\"[^\"]*\""));
    // Only the row's opening tag is searched, since the rebuilt cells write their paragraphs as
    // bare tags with no identifiers.
    const qsizetype fimTag = vazia.indexOf(QLatin1Char('>'));
    vazia.replace(0, fimTag, vazia.left(fimTag).remove(ids));

    const qsizetype a = e.tokens[size_t(linha)].inicio;
    const qsizetype b = e.tokens[size_t(e.fim[size_t(linha)])].fim;
    // Both rows are built from the old xml_ before the assignment replaces it, as their offsets
    // belong to that text.
    xml_ = xml_.left(a) + linhaCom(&celulas) + vazia + xml_.mid(b);
}

// Works on a copy of the entries, leaving the object as it was. The lookup isn't tested because
// AbreOoxml has already found parte_ among them.
void DocumentoDocx::Salva(const QString& caminho) const
{
    QList<EntradaZip> entradas = entradas_;
    EntradaNomeada(entradas, parte_)->dados = xml_.toUtf8();
    GravaZip(caminho, entradas);
}

QString DocumentoDocx::SalvaTemporario(const QString& nomeBase) const
{
    // This call also clears old documents, so a name they held may be free again by the search
    // below.
    const QDir pasta(PastaDocumentosTemporarios());
    const QString base = NomeArquivoSeguro(nomeBase);
    QString caminho = pasta.filePath(base + QStringLiteral(".docx"));
    // Numbers start at 2: when "recibo.docx" exists, the next is "recibo (2).docx".
    for (int n = 2; QFileInfo::exists(caminho); ++n)
        caminho = pasta.filePath(QStringLiteral("%1 (%2).docx").arg(base).arg(n));
    Salva(caminho);
    return caminho;
}

// The plain text, one line per collected paragraph. A line break inside a paragraph gives the same
// newline as the end of one, and a text box's paragraphs come after the paragraph that holds them.
QString DocumentoDocx::Texto() const
{
    const Estrutura e = Analisa(xml_);
    std::vector<NoTexto> nos;
    std::vector<Paragrafo> pars;
    ColetaTextos(xml_, e, nos, pars);
    QStringList linhas;
    for (const Paragrafo& p : pars) {
        QString l;
        for (qsizetype k : p.pecas) {
            if (k >= 0)
                l += nos[size_t(k)].texto;
            else if (-1 - k != 0xFFFC)
                l += QChar(char16_t(-1 - k));
        }
        linhas << l;
    }
    return linhas.join(QLatin1Char('\n'));
}

// Creates the folder when needed and sweeps it on each call. The fallback under the temporary
// folder serves a system that reports no cache location.
QString PastaDocumentosTemporarios()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/norvat");
    const QString pasta = QDir(base).filePath(QStringLiteral("documentos"));
    QDir().mkpath(pasta);
    // Documents handed to other programs are kept a week, then cleared.
    const QDateTime limite = QDateTime::currentDateTime().addDays(-7);
    // Age is counted from the last change, so a document edited and saved within the week stays.
    // Subfolders are not listed.
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files))
        if (f.lastModified() < limite)
            QFile::remove(f.filePath());
    return pasta;
}

// Makes a file name, without extension, from free text. " ../a:b " turns into " .._a_b " and, once
// trimmed and without its leading dots, into "_a_b".
QString NomeArquivoSeguro(const QString& nome)
{
    QString r;
    for (const QChar c : nome) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            r += QLatin1Char('_');
        else
            r += c;
    }
    r = r.trimmed();
    while (r.startsWith(QLatin1Char('.')))
        r.remove(0, 1);
    // A name with nothing left becomes "documento". The cut at 120 characters leaves room for the
    // number and extension that SalvaTemporario adds.
    return r.isEmpty() ? QStringLiteral("documento") : r.left(120);
}

} // namespace platform
