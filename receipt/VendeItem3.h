// The 3-decimal sale dialog: unit price with three decimals and a surcharge or discount.
// Its show step also reports how the tax-rate capture went.
#pragma once
#include "VendeItem.h"

class MemoLimitado;

class TFormVendeItem3 : public TDialogoVenda {
    Q_OBJECT
public:
    explicit TFormVendeItem3(TFormPrincipal *principal);

    MemoLimitado *MemoDescricao = nullptr;
    TMaskEdit *MaskEdit1 = nullptr; // quantity
    TMaskEdit *MaskEdit2 = nullptr; // unit price
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RB_TipoTaxa_acrescimo = nullptr;
    QRadioButton *RB_TipoTaxa_desconto = nullptr;
    TMaskEdit *MaskEdit3 = nullptr; // surcharge or discount

public slots:
    void BitBtn1Click() override;

protected:
    void FormShow() override;
};
