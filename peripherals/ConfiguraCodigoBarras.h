// The barcode configuration dialog: height, bar width, where the readable text goes,
// its font and the left margin. Its OK makes the driver call itself, through the
// command frame, and then closes. Each field is checked when the focus leaves it for
// another control of the dialog: the height must read as a whole number from 1 to
// 255 and the margin from 0 to 575, or the focus goes back to the field; a text that
// is no whole number also says so in an error box. OK sends the texts as they stand.
// No radio button is chosen at start; a group left without a choice sends the empty
// text. Choices and texts stay for the next showing.
#pragma once
#include "Dialogo.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;

class TFormConfiguraCodigoBarras : public TDialogo {
    Q_OBJECT
public:
    explicit TFormConfiguraCodigoBarras(TFormPrincipal *principal);

    QLabel *Label1;             // "Altura"
    TMaskEdit *MaskEdit1;       // height, "999"
    QGroupBox *GroupBox1;       // "Largura "
    QRadioButton *RadioButton1; // "0 - Finas"
    QRadioButton *RadioButton2; // "1 - Médias"
    QRadioButton *RadioButton3; // "2 - Grossas"
    QGroupBox *GroupBox2;       // "Posição"
    QRadioButton *RadioButton4; // "0 - Não imprime junto com o Código"
    QRadioButton *RadioButton5; // "1 - Imprime acima do código"
    QRadioButton *RadioButton6; // "2 - Imprime abaixo do código"
    QRadioButton *RadioButton7; // "3 - Imprime acima e abaixo do código"
    QGroupBox *GroupBox3;       // "Fonte"
    QRadioButton *RadioButton8; // "0 - Normal"
    QRadioButton *RadioButton9; // "1 - Condensado"
    QLabel *Label2;             // "Margem"
    TMaskEdit *MaskEdit2;       // margin, "999"
    QPushButton *BitBtn1;       // OK

public slots:
    void BitBtn1Click();

private:
    // The check of a field the focus just left; false sends the focus back to it.
    bool confere(TMaskEdit *campo, int minimo, int maximo);
    // A group at `onde` of radio buttons one over the other, named RadioButton<primeiro>,
    // RadioButton<primeiro + 1>...
    QGroupBox *grupo(const QString &nome, const QString &titulo, const QRect &onde, const QStringList &opcoes,
                     QList<QRadioButton *> &botoes, int primeiro);

    TFormPrincipal *principal_;
    QList<QRadioButton *> largura_, posicao_, fonte_;
    bool devolvendoFoco_ = false;
};
