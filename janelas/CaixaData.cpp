#include "janelas/CaixaData.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

// Watches one date box's keys; lives as the box's child.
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
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Tab) {
            Termina();
            return false;
        }
        const QString texto = tecla->text();
        if (texto.size() != 1 || !texto.at(0).isPrint())
            return false;
        // The box's own line (the calendar pop-up holds others).
        QLineEdit* linha = caixa_->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (!linha)
            return false;
        const QChar c = texto.at(0);
        if (c.isDigit()) {
            const bool tudoSelecionado =
                linha->hasSelectedText()
                && linha->selectedText().size() > caixa_->sectionText(caixa_->currentSection()).size();
            if (tudoSelecionado) {
                original_ = caixa_->date();
                digitando_ = true;
                digitadas_.clear();
                caixa_->setDate(QDate(original_.year(), 1, 1));
                caixa_->setSelectedSection(caixa_->sectionAt(0));
            }
            if (digitando_)
                digitadas_.insert(caixa_->currentSection());
            return false;
        }
        // A separator right where a section begins: the box moved there by
        // itself after the last digit.
        const int posicao = linha->hasSelectedText() ? linha->selectionStart() : linha->cursorPosition();
        const QString atual = linha->text();
        return !c.isLetter() && posicao > 0 && posicao <= atual.size() && !atual.at(posicao - 1).isDigit();
    }

private:
    void Termina()
    {
        if (!digitando_)
            return;
        digitando_ = false;
        const QDate d = caixa_->date();
        const int ano = digitadas_.contains(QDateTimeEdit::YearSection) ? d.year() : original_.year();
        const int mes = digitadas_.contains(QDateTimeEdit::MonthSection) ? d.month() : original_.month();
        const int dia = qMin(d.day(), QDate(ano, mes, 1).daysInMonth());
        const QDate completa(ano, mes, dia);
        if (completa.isValid() && completa != d)
            caixa_->setDate(completa);
    }

    QDateTimeEdit* caixa_;
    QDate original_;
    bool digitando_ = false;
    QSet<QDateTimeEdit::Section> digitadas_;
};

} // namespace

void TrataCaixaData(QDateTimeEdit* caixa)
{
    if (caixa && !caixa->findChild<QObject*>(DigitacaoData::Nome, Qt::FindDirectChildrenOnly))
        new DigitacaoData(caixa);
}

} // namespace janelas
