#include "janelas/CaixaData.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <array>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

// Watches one date box's keys; lives as the box's child. The box's digits
// and separators are typed here, section by section: a digit fills the
// section it is typed in, the section ends when it is full or a separator
// is typed, and the next one takes the next digits. The box shows the date
// as it is typed (a day the month shown lacks stays what was typed until the
// typing ends).
class DigitacaoData : public QObject {
public:
    static inline const QString Nome = QStringLiteral("DigitacaoData");

    explicit DigitacaoData(QDateTimeEdit* caixa) : QObject(caixa), caixa_(caixa)
    {
        setObjectName(Nome);
        caixa->installEventFilter(this);
        connect(caixa, &QDateTimeEdit::editingFinished, this, [this] { Termina(); });
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != caixa_)
            return false;
        if (evento->type() == QEvent::FocusOut) {
            Termina();
            return false;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // A modifier alone (Shift, AltGr before a separator) types nothing.
        if (tecla->key() == Qt::Key_Shift || tecla->key() == Qt::Key_Control || tecla->key() == Qt::Key_Alt
            || tecla->key() == Qt::Key_AltGr || tecla->key() == Qt::Key_Meta)
            return false;
        const QString texto = tecla->text();
        const bool imprimivel = texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isLetter();
        if (!imprimivel || caixa_->isReadOnly() || !caixa_->isEnabled() || !Secoes()) {
            Termina(); // any other key ends the typing; the box takes it
            return false;
        }
        // The box's own line (the calendar pop-up holds others).
        QLineEdit* linha = caixa_->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (!linha)
            return false;
        const QChar c = texto.at(0);
        if (!digitando_)
            Comeca(linha);
        if (c.isDigit()) {
            if (secao_ >= Quantas)
                return true; // the date is full: nothing more goes in
            digitos_ += c;
            valores_[secao_] = digitos_.toInt();
            pulou_ = false;
            if (digitos_.size() == Largura(secao_)) {
                ++secao_;
                digitos_.clear();
                pulou_ = true; // moved on by itself: a separator next is that move
            }
        } else {
            // A separator: the section ends; right after the box moved on by
            // itself, it is that move.
            if (!pulou_ && secao_ < Quantas) {
                ++secao_;
                digitos_.clear();
            }
            pulou_ = false;
        }
        Mostra(linha);
        return true;
    }

private:
    static constexpr int Quantas = 3;

    // The box's sections, in their order, when it is a day, a month and a
    // year (the only boxes typed here).
    bool Secoes()
    {
        if (caixa_->sectionCount() != Quantas)
            return false;
        for (int i = 0; i < Quantas; ++i) {
            const auto s = caixa_->sectionAt(i);
            if (s != QDateTimeEdit::DaySection && s != QDateTimeEdit::MonthSection && s != QDateTimeEdit::YearSection)
                return false;
            tipos_[i] = s;
        }
        return true;
    }

    int Largura(int i) const { return tipos_[i] == QDateTimeEdit::YearSection ? 4 : 2; }

    // The typing starts in the section the caret is in (the first one when
    // more than one section is selected), over the date shown.
    void Comeca(QLineEdit* linha)
    {
        original_ = caixa_->date();
        for (int i = 0; i < Quantas; ++i)
            valores_[i] = Parte(original_, tipos_[i]);
        secao_ = 0;
        const bool variasSecoes = linha->hasSelectedText()
            && linha->selectedText().size() > caixa_->sectionText(caixa_->currentSection()).size();
        if (!variasSecoes) {
            // The sections before the caret: the separators before it.
            const int posicao = linha->hasSelectedText() ? linha->selectionStart() : linha->cursorPosition();
            const QString atual = linha->text();
            for (int i = 0; i < posicao && i < atual.size(); ++i)
                if (!atual.at(i).isDigit())
                    ++secao_;
            secao_ = qMin(secao_, Quantas - 1);
        }
        digitos_.clear();
        pulou_ = false;
        digitando_ = true;
    }

    static int Parte(const QDate& d, QDateTimeEdit::Section s)
    {
        return s == QDateTimeEdit::DaySection ? d.day() : s == QDateTimeEdit::MonthSection ? d.month() : d.year();
    }

    int Valor(QDateTimeEdit::Section s) const
    {
        for (int i = 0; i < Quantas; ++i)
            if (tipos_[i] == s)
                return valores_[i];
        return 0;
    }

    // The date typed so far as the box can show it: a month out of range
    // or a year the box does not reach keeps the one shown before, and a day
    // the month lacks is its last.
    QDate Data() const
    {
        int ano = Valor(QDateTimeEdit::YearSection);
        if (ano < caixa_->minimumDate().year() || ano > caixa_->maximumDate().year())
            ano = original_.year();
        int mes = Valor(QDateTimeEdit::MonthSection);
        if (mes < 1 || mes > 12)
            mes = original_.month();
        const int dia = qBound(1, Valor(QDateTimeEdit::DaySection), QDate(ano, mes, 1).daysInMonth());
        return QDate(ano, mes, dia);
    }

    void Mostra(QLineEdit* linha)
    {
        const QDate d = Data();
        if (d.isValid() && d != caixa_->date())
            caixa_->setDate(d);
        // The caret where the next digit goes.
        const int secao = qMin(secao_, Quantas - 1);
        caixa_->setCurrentSection(tipos_[secao]);
        int posicao = 0;
        const QString atual = linha->text();
        for (int i = 0, s = 0; i < atual.size() && s < secao; ++i) {
            posicao = i + 1;
            if (!atual.at(i).isDigit())
                ++s;
        }
        if (secao_ >= Quantas)
            posicao = atual.size();
        else
            posicao += digitos_.size();
        linha->deselect();
        linha->setCursorPosition(posicao);
    }

    void Termina()
    {
        if (!digitando_)
            return;
        digitando_ = false;
        const QDate d = Data();
        if (d.isValid() && d != caixa_->date())
            caixa_->setDate(d);
    }

    QDateTimeEdit* caixa_;
    std::array<QDateTimeEdit::Section, Quantas> tipos_{};
    std::array<int, Quantas> valores_{};
    QDate original_;
    int secao_ = 0;
    QString digitos_;
    bool pulou_ = false;
    bool digitando_ = false;
};

} // namespace

void TrataCaixaData(QDateTimeEdit* caixa)
{
    if (caixa && !caixa->findChild<QObject*>(DigitacaoData::Nome, Qt::FindDirectChildrenOnly))
        new DigitacaoData(caixa);
}

} // namespace janelas
