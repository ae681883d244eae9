// The item-sale dialogs. TDialogoVenda is what the three share: the printer's tax rates
// captured anew at every showing, the sale made by OK with the dialog left open for the next
// item, and the main window given back when the dialog closes. TFormVendeItem is the
// ordinary sale: whole or fractional quantity, 2 or 3 price decimals, discount by value or
// by percentage.
#pragma once
#include "Dialogo.h"
#include "ParametrosComando.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;

class TDialogoVenda : public TDialogo {
    Q_OBJECT
public:
    QLineEdit *Edit1 = nullptr;     // item code; it has the focus at each showing
    QComboBox *ComboBox1 = nullptr; // tax rate: the captured codes and the six fixed ones
    QPushButton *BitBtn1 = nullptr; // sells; the dialog stays open

    // The codes every tax-rate list ends with, after the captured ones.
    static const QStringList AliquotasFixas; // "FF", "II", "NN", "FS", "IS", "NS"

public slots:
    virtual void BitBtn1Click() = 0;

protected:
    TDialogoVenda(TFormPrincipal *principal, const QString &titulo);

    // Captures the tax rates and lists them, preselects the first, focuses the code.
    void FormShow() override;

    // One sale through the command frame: a blank line before the label, no repaint of the
    // main window; the dialog repaints itself instead.
    void vende(const QString &titulo, const QString &rotulo,
               std::function<int(const ParametrosComando &)> chamada);

    ParametrosComando &parametros();
    TFormPrincipal *principal() const { return principal_; }

    // A masked field with its mask and text.
    QRadioButton *opcao(const QString &nome, const QString &texto, QGroupBox *grupo, int y);

private:
    TFormPrincipal *principal_;
};

class TFormVendeItem : public TDialogoVenda {
    Q_OBJECT
public:
    explicit TFormVendeItem(TFormPrincipal *principal);

    QLineEdit *Edit2 = nullptr; // description
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RBInteira = nullptr;
    QRadioButton *RBFracao = nullptr;
    TMaskEdit *MaskEdit1 = nullptr; // quantity
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *RB_2Decimais = nullptr;
    QRadioButton *RB_3Decimais = nullptr;
    TMaskEdit *MaskEdit2 = nullptr; // unit price
    QGroupBox *GroupBox3 = nullptr;
    QRadioButton *RB_Desconto_valor = nullptr;
    QRadioButton *RB_Desconto_percentual = nullptr;
    TMaskEdit *MaskEdit3 = nullptr; // discount

public slots:
    void BitBtn1Click() override;
    void RBInteiraClick();
    void RBFracaoClick();
    void RB_2DecimaisClick();
    void RB_3DecimaisClick();
    void RB_Desconto_valorClick();
    void RB_Desconto_percentualClick();
};
