/*
 * Builds the Z reduction dialog: a date picker with a drop-down calendar and a time picker, both
 * started at one fixed instant. OK writes the date and the time as the driver's text into the main
 * window's Parametros.
 */
#include "ReducaoZ.h"

#include "Conversao.h"
#include "principal.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>

TFormReducaoZ::TFormReducaoZ(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Redução Z"));
    resize(215, 95);
    const QDateTime inicial(QDate(2008, 8, 25), QTime(10, 35, 11));

    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    // The locale's short date, with the year in full so that a typed year is not
    // taken for one of another century.
    QString formato = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A short format such as "dd/MM/yy" becomes "dd/MM/yyyy"; one that already holds "yyyy" is
    // left alone, since replacing in it would give eight y's.
    if (!formato.contains(QStringLiteral("yyyy")))
        formato.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    DateTimePicker1->setDisplayFormat(formato);
    DateTimePicker1->setDateTime(inicial);
    DateTimePicker1->setGeometry(8, 20, 105, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Data"), DateTimePicker1, 8, 4);

    DateTimePicker2 = new QTimeEdit(this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    // Hours in 24-hour form with seconds, matching the "HH:mm:ss" text that OK writes.
    DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    DateTimePicker2->setDateTime(inicial);
    DateTimePicker2->setGeometry(8, 62, 105, 21);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Hora"), DateTimePicker2, 8, 46);

    BitBtn1 = BotaoOK(this, 128, 60, &TFormReducaoZ::BitBtn1Click);
}

void TFormReducaoZ::BitBtn1Click()
{
    ParametrosComando &p = principal_->Parametros;
    p.Data = DataDriver(DateTimePicker1->date());
    p.Hora = HoraDriver(DateTimePicker2->time());
    accept();
}
