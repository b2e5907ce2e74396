// Property store of the vertical menu.
#include "menuctl/Propriedades.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace Lystra {

namespace {
// Holds named values that differ from their defaults and turns them into JSON text and back. Grava
// drops a value equal to its default, and Le hands the caller's default back for an absent name,
// so both must be given the same default. Names are matched in lower case. Pictures travel as an
// object with a Base64 PNG, and the file methods wrap ParaJson and DeJson.
bool EhImagem(const QVariant& v) { return v.metaType().id() == QMetaType::QImage; }

QJsonValue ParaValorJson(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::QImage: {
        QByteArray png;
        const QImage imagem = v.value<QImage>();
        // A null picture is written with an empty "png" text, which DeValorJson turns back into a
        // null picture.
        if (!imagem.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            imagem.save(&buffer, "PNG");
        }
        return QJsonObject{{QStringLiteral("png"), QString::fromLatin1(png.toBase64())}};
    }
    default:
        return v.toString();
    }
}

QVariant DeValorJson(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // JSON has a single number type, while Iguais compares types too, so whole numbers in
        // range return as int: 5 becomes an int, 2.5 and 3000000000 stay double.
        if (d == static_cast<double>(static_cast<qint64>(d)) && d >= INT_MIN && d <= INT_MAX)
            return static_cast<int>(d);
        return d;
    }
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        if (o.contains(QStringLiteral("png"))) {
            const QByteArray png = QByteArray::fromBase64(o.value(QStringLiteral("png")).toString().toLatin1());
            QImage imagem;
            if (!png.isEmpty() && !imagem.loadFromData(png, "PNG"))
                return QString();  // not a picture: a value the reader cannot convert
            return imagem;
        }
        return QVariant();
    }
    default:
        return QVariant();
    }
}
}  // namespace

// A missing value equals a null picture, but a picture never equals a value of another type.
// Elsewhere the types must match as well: the int 1 and the text "1" differ.
bool Propriedades::Iguais(const QVariant& a, const QVariant& b)
{
    if (EhImagem(a) || EhImagem(b)) {
        if (!(EhImagem(a) || !a.isValid()) || !(EhImagem(b) || !b.isValid()))
            return false;
        return a.value<QImage>() == b.value<QImage>();
    }
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (a.metaType() == b.metaType())
        return a == b;
    return false;
}

// Lowers just the name asked for; Grava and DeJson store theirs already lowered. Gives -1 when
// absent.
int Propriedades::Posicao(const QString& nome) const
{
    const QString chave = nome.toLower();
    for (int i = 0; i < valores_.size(); ++i)
        if (valores_[i].first == chave)
            return i;
    return -1;
}

void Propriedades::Grava(const QString& nome, const QVariant& valor, const QVariant& padrao)
{
    const int i = Posicao(nome);
    if (Iguais(valor, padrao)) {
        // An older value has to go, or Le would return it in place of the default.
        if (i >= 0)
            valores_.removeAt(i);
        return;
    }
    // Replacing keeps the name's place in the list, and so its place in the JSON text.
    if (i >= 0)
        valores_[i].second = valor;
    else
        valores_.append({nome.toLower(), valor});
}

QVariant Propriedades::Le(const QString& nome, const QVariant& padrao) const
{
    const int i = Posicao(nome);
    return i >= 0 ? valores_[i].second : padrao;
}

bool Propriedades::Contem(const QString& nome) const { return Posicao(nome) >= 0; }

QStringList Propriedades::Nomes() const
{
    QStringList nomes;
    for (const auto& par : valores_)
        nomes << par.first;
    return nomes;
}

QByteArray Propriedades::ParaJson() const
{
    // Written by hand so that the names keep the order in which they were written.
    QByteArray texto = "{\n";
    for (int i = 0; i < valores_.size(); ++i) {
        // QJsonDocument takes an array or an object, not a bare value, so the value is wrapped in
        // an array and the brackets are cut off: [5] gives 5. The name goes the same way to get
        // its quotes and escapes.
        const QByteArray valor =
            QJsonDocument(QJsonArray{ParaValorJson(valores_[i].second)}).toJson(QJsonDocument::Compact);
        texto += "  " + QJsonDocument(QJsonArray{valores_[i].first}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        texto += ": " + valor.mid(1).chopped(1);
        texto += i + 1 < valores_.size() ? ",\n" : "\n";
    }
    texto += "}\n";
    return texto;
}

bool Propriedades::DeJson(const QByteArray& texto)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    // The parser gives the names in its own order; a name written twice keeps the last value.
    QList<QPair<QString, QVariant>> lidos;
    const QJsonObject objeto = doc.object();
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const QString chave = it.key().toLower();
        bool repetido = false;
        // Names that differ just in case, such as "MenuCur" and "menucur", fall together here, and
        // the one met later wins.
        for (auto& par : lidos)
            if (par.first == chave) {
                par.second = DeValorJson(it.value());
                repetido = true;
            }
        if (!repetido)
            lidos.append({chave, DeValorJson(it.value())});
    }
    // Replaces the old values as a whole, and just after a successful parse; a text that fails
    // leaves them untouched.
    valores_ = lidos;
    return true;
}

bool Propriedades::SalvaArquivo(const QString& caminho) const
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.write(ParaJson());
    // QSaveFile writes to a temporary file and replaces the target on commit, which also fails if
    // the write did, so an earlier file survives an error.
    return arquivo.commit();
}

// False means either that the file could not be opened or that its text is not a JSON object; the
// stored values are kept in both cases.
bool Propriedades::AbreArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    return DeJson(arquivo.readAll());
}

}  // namespace Lystra
