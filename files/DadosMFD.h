// "Dados MFD": makes the library turn the journal image "C:\KORVA\MFD.BIN" into a
// text file, whole or for a range, and offers to open it. Each showing asks the
// printer for its serial number and proposes "C:\KORVA\<serial>.TXT"; OK downloads
// the whole journal first when the image is not there.
#pragma once
#include "FaixaDownload.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;

class TFormDadosMFD : public TFormFaixaDownload {
    Q_OBJECT
public:
    explicit TFormDadosMFD(TFormPrincipal *principal);

    QLabel *Label3;       // "Arquivo de saída:"
    QLineEdit *Edit1;     // the output file
    QPushButton *BitBtn1; // OK

    static constexpr int TamanhoNumeroSerie = 20;

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;
};

// The output name proposed for a serial number as the printer answered it. Only its
// letters and digits make the name: an answer cannot lead the file elsewhere.
QString NomeSaidaDadosMFD(const QString &numeroSerie);
