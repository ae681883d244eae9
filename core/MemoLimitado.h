// The multi-line text box of the dialogs that send a free text to the printer.
#pragma once
#include <QPlainTextEdit>

// A multi-line memo as the dialogs read and fill it: its text has its lines joined by CR LF,
// and it takes at most `limite` characters counted that way (a line break is two), whatever
// the operator types or pastes; what goes beyond is cut from the end of the insertion.
class MemoLimitado : public QPlainTextEdit {
public:
    explicit MemoLimitado(int limite, QWidget *pai = nullptr);

    int limite() const { return limite_; }
    QString texto() const;
    // CR LF, LF or a lone CR break a line.
    void defineTexto(const QString &texto);

private:
    void corta();

    int limite_;
    int inicioInsercao_ = -1;
    int fimInsercao_ = -1;
    bool cortando_ = false;
};
