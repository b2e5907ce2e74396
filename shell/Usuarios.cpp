#include "shell/Usuarios.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Ini.h"
#include "nucleo/Senha.h"

#include <QDir>
#include <QSqlRecord>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

} // namespace

short ValorDireito(const QVariant& v)
{
    // A null column allows, as the older databases expect.
    if (v.isNull() || !v.isValid())
        return 1;
    // A yes stored as -1 or as 1 gives 1 here; text that is no number converts to 0 and refuses.
    return v.toLongLong() != 0 ? 1 : 0;
}

QList<LinhaUsuario> Usuarios::Lista()
{
    QList<LinhaUsuario> r;
    // Kept prepared: every combo of technicians reads it.
    banco_.PercorreLinhas(
        QStringLiteral("SELECT CodUsuario, NomeUsuario FROM Usuario ORDER BY %1 NULLS FIRST, CodUsuario NULLS FIRST")
            .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("NomeUsuario"))),
        {}, [&r](const QVector<QVariant>& l) {
            r.append({l.at(0).toString(), l.at(1).toString()});
            return true;
        });
    return r;
}

bool Usuarios::FaltaColuna()
{
    QStringList presentes;
    for (const QString& c : banco_.Colunas(QStringLiteral("Usuario")))
        presentes << c.toLower();
    // These names must match the columns Le selects, in lower case: one missing here would let Le
    // ask for a column the table lacks.
    QStringList lidas = {"codusuario", "nomeusuario", "senha", "imgfuncionario"};
    for (Direito d : TodosDireitos())
        lidas << QString::fromLatin1(ColunaDireito(d)).toLower();
    lidas << QString::fromLatin1(ColunaUsuarioSe).toLower();
    for (const QString& c : lidas)
        if (!presentes.contains(c))
            return true;
    return false;
}

std::optional<RegistroUsuario> Usuarios::Le(const QString& codigo)
{
    // A blank code ends without a query, and Entra reports it as SemUsuario.
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    QStringList colunas = {"CodUsuario", "NomeUsuario", "Senha", "ImgFuncionario"};
    for (Direito d : TodosDireitos())
        colunas << QString::fromLatin1(ColunaDireito(d));
    colunas << QString::fromLatin1(ColunaUsuarioSe);
    QString lista;
    for (const QString& c : colunas)
        lista += (lista.isEmpty() ? QString() : QStringLiteral(", ")) + Banco::Nome(c);
    // Should two rows share a code, the lowest rowid wins, so repeated logins read the same user.
    auto q = banco_.Executa(QStringLiteral("SELECT %1 FROM Usuario WHERE CodUsuario = ? ORDER BY rowid LIMIT 1").arg(lista),
                            {codigo.trimmed()});
    if (!q.next())
        return std::nullopt;
    RegistroUsuario r;
    r.codigo = q.value(0).toString();
    r.nome = q.value(1);
    r.senha = q.value(2);
    r.imagem = q.value(3);
    // The first four positions are the fixed columns; from index 4 on, name and value share the
    // position, UsuarioSe coming last.
    for (int i = 4; i < colunas.size(); ++i)
        r.direitos.insert(colunas.at(i), q.value(i));
    return r;
}

ResultadoLogin Usuarios::Entra(const QString& codigo, const QString& senha, Sessao& sessao_, const Conferencia& confere)
{
    if (FaltaColuna())
        return ResultadoLogin::BancoAntigo;
    const auto r = Le(codigo);
    if (!r)
        return ResultadoLogin::SemUsuario;
    // The typed password is held by reference, so confere must be done with this check before it
    // returns.
    const auto checa = [&senha, guardada = r->senha] { return ConfereSenha(senha, guardada); };
    if (!(confere ? confere(checa) : checa()))
        return ResultadoLogin::SenhaErrada;
    // The plain password is at hand only now that it has passed. If the update throws, the session
    // is still untouched.
    if (SenhaAntiga(r->senha)) {
        QString s = senha;
        banco_.Altera(QStringLiteral("UPDATE Usuario SET Senha = ? WHERE CodUsuario = ?"), {CodificaSenha(s), r->codigo});
    }
    sessao_.usuario.nome = r->nome.toString();
    sessao_.tecnico.nome = sessao_.usuario.nome;
    sessao_.usuario.codigo = r->codigo;
    sessao_.tecnico.codigo = r->codigo;
    CopiaDireitos(sessao_, *r);
    sessao_.usuario.foto = r->imagem.isNull() ? FotoPadrao() : r->imagem.toString();
    return ResultadoLogin::Entrou;
}

Direitos DireitosDe(const RegistroUsuario& r)
{
    Direitos d;
    for (Direito direito : TodosDireitos())
        d.Poe(direito, ValorDireito(r.direitos.value(QString::fromLatin1(ColunaDireito(direito)))) == 1);
    return d;
}

void CopiaDireitos(Sessao& sessao, const RegistroUsuario& r)
{
    ++sessao.identificacao.geracaoLogin;
    sessao.direitos = DireitosDe(r);
    // Null means off here, the reverse of the rights, where null allows.
    const QVariant se = r.direitos.value(QString::fromLatin1(ColunaUsuarioSe));
    sessao.identificaAoGravar = !se.isNull() && se.toLongLong() != 0;
}

QString TextoTentativa(int tentativa)
{
    switch (tentativa) {
    case 1: return QStringLiteral("Você tem mais 3 tentativas");
    case 2: return QStringLiteral("Esta é sua segunda tentativa");
    case 3: return QStringLiteral("Esta é sua última tentativa");
    default: return {};
    }
}

QString FotoPadrao()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("Norvat.ico"));
}

} // namespace shell
