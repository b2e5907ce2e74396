#include "shell/CaixaConferida.h"

#include "platform/Servicos.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include "platform/Janelas.h"
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

// A date or time typed with its own characters only: what is wrong is the
// value (31/02, 25:00), worth a word; a letter is simply not taken.
bool SoCaracteresDeDataHora(const QString& texto)
{
    for (QChar c : texto)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('/') && c != QLatin1Char('-')
            && c != QLatin1Char(':'))
            return false;
    return true;
}

// Whether <depois> is <antes> with one stretch taken out (a Backspace, a
// Delete, a cut), not a shorter text put over a selection.
bool SoApagou(const QString& antes, const QString& depois)
{
    if (depois.size() >= antes.size())
        return false;
    qsizetype inicio = 0;
    while (inicio < depois.size() && antes.at(inicio) == depois.at(inicio))
        ++inicio;
    qsizetype fim = 0;
    while (fim < depois.size() - inicio && antes.at(antes.size() - 1 - fim) == depois.at(depois.size() - 1 - fim))
        ++fim;
    return inicio + fim == depois.size();
}

} // namespace

ValidadorValor::ValidadorValor(QLineEdit* caixa, const RegraValor& regra, const QString& campo)
    : QValidator(caixa), caixa_(caixa), regra_(regra), campo_(campo), anterior_(caixa->text())
{
    caixa->installEventFilter(this);
    connect(caixa, &QLineEdit::textChanged, this, [this](const QString& texto) { anterior_ = texto; });
}

bool ValidadorValor::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<const QKeyEvent*>(evento);
        teclando_ = !tecla->matches(QKeySequence::Paste) && !tecla->text().isEmpty();
        break;
    }
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        teclando_ = false;
        break;
    default:
        break;
    }
    return QValidator::eventFilter(objeto, evento);
}

QValidator::State ValidadorValor::validate(QString& texto, int& posicao) const
{
    const QString limpo = LimpaUnicode(texto);
    if (limpo != texto) {
        texto = limpo;
        posicao = qMin(posicao, int(texto.size()));
    }
    const EstadoDigitacao estado = ConfereDigitacao(regra_, texto);
    if (estado == EstadoDigitacao::Aceito)
        return Acceptable;
    if (estado == EstadoDigitacao::Incompleto)
        return Intermediate;
    // Erasing is never refused, nor is the text the box already holds or a
    // text the window puts in itself (a stored value shown): the check at
    // save has the last word on them.
    if (SoApagou(anterior_, texto) || texto == anterior_ || !caixa_ || !caixa_->isModified())
        return Intermediate;
    // A pasted or dropped text, or a typed key that makes an impossible
    // value, is told; a key that is simply not of the kind is dropped.
    const bool colado = !teclando_;
    const ValorConferido r = ConfereValor(regra_, texto, campo_);
    const bool avisa = colado || r.recusa == RecusaValor::Maximo || r.recusa == RecusaValor::Digito
        || ((regra_.tipo == TipoValor::Data || regra_.tipo == TipoValor::Hora) && SoCaracteresDeDataHora(texto));
    if (avisa && caixa_ && !r.mensagem.isEmpty()) {
        QPointer<QLineEdit> caixa = caixa_;
        const QString mensagem = r.mensagem;
        QTimer::singleShot(0, caixa, [caixa, mensagem] {
            Mensagem(mensagem);
            if (caixa)
                caixa->setFocus();
        });
    }
    return Invalid;
}

void ValidadorValor::fixup(QString& texto) const
{
    texto = LimpaUnicode(texto);
}

ValidadorValor* InstalaConferencia(QLineEdit* caixa, const RegraValor& regra, const QString& campo)
{
    auto* validador = new ValidadorValor(caixa, regra, campo);
    caixa->setValidator(validador);
    const int maximo = TamanhoMaximo(regra);
    if (maximo > 0 && maximo < caixa->maxLength())
        caixa->setMaxLength(maximo);
    // The box is as wide as the longest value of its kind shows.
    if (const QString longo = TextoMaisLongo(regra.tipo); !longo.isEmpty())
        Janelas::DefineTextoMaisLongo(caixa, longo);
    return validador;
}

ValorConferido ConfereCaixa(QLineEdit* caixa)
{
    const auto* validador = qobject_cast<const ValidadorValor*>(caixa->validator());
    return ConfereCaixa(caixa, validador ? validador->Regra() : RegraValor{},
                        validador ? validador->Campo() : QString());
}

ValorConferido ConfereCaixa(QLineEdit* caixa, const RegraValor& regra, const QString& campo)
{
    const ValorConferido r = ConfereValor(regra, caixa->text(), campo);
    if (!r.valido) {
        Mensagem(r.mensagem);
        caixa->setFocus();
    }
    return r;
}

} // namespace shell
