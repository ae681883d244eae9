// The department sale dialog: the item also carries a department index and a unit of
// measure, and surcharge and discount travel separately, as digits without their comma.
#pragma once
#include "VendeItem.h"

class MemoLimitado;

class TFormVendeItemD : public TDialogoVenda {
    Q_OBJECT
public:
    explicit TFormVendeItemD(TFormPrincipal *principal);

    MemoLimitado *Memo1 = nullptr;  // description
    TMaskEdit *MaskEdit1 = nullptr; // quantity, free text
    TMaskEdit *MaskEdit2 = nullptr; // unit price, free text
    TMaskEdit *MaskEdit3 = nullptr; // surcharge
    TMaskEdit *MaskEdit4 = nullptr; // discount
    TMaskEdit *MaskEdit5 = nullptr; // department index
    QLineEdit *Edit2 = nullptr;     // unit of measure

public slots:
    void BitBtn1Click() override;
};
