// The date-and-time dialog of the Z reduction. OK writes Data ("dd/MM/yy") and
// Hora ("HH:mm:ss"); the pickers start at the date and time of the dialog's
// design, not at the clock's, and keep what the operator chose.
#pragma once
#include "Dialogo.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class TFormPrincipal;

class TFormReducaoZ : public TDialogo {
    Q_OBJECT
public:
    explicit TFormReducaoZ(TFormPrincipal *principal);

    QLabel *Label1;             // "Data"
    QDateEdit *DateTimePicker1; // the date, with a drop-down calendar
    QLabel *Label2;             // "Hora"
    QTimeEdit *DateTimePicker2; // the time
    QPushButton *BitBtn1;       // OK

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
