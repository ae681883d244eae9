// A text output by reference: the driver is given the address of the caller's text
// variable and leaves it pointing at its answer. The variable starts as an empty text
// of the caller's own, so a driver that writes in place stays within the caller's
// buffer and a driver that leaves it alone reads as empty.
//
//   SaidaReferencia estado;
//   Drv().VerificaEstadoGavetaStr(estado);
//   ... estado.texto() is "001", "000" or whatever the driver left
#pragma once
#include "Conversao.h"
#include "TiposArgumento.h"

#include <QByteArray>
#include <QString>

class SaidaReferencia {
public:
    SaidaReferencia() : proprio_(ecf::TamanhoReferencia + 1, '\0'), texto_(proprio_.data()) {}
    SaidaReferencia(const SaidaReferencia &) = delete;
    SaidaReferencia &operator=(const SaidaReferencia &) = delete;

    operator char **() { return &texto_; }

    // The answer as far as it is text: a null variable reads as empty; otherwise at most
    // TamanhoReferencia bytes are read, up to the first NUL or the first control byte
    // other than tab, CR and LF, so an unterminated answer or garbage after the text
    // never reaches the screen.
    QString texto() const
    {
        if (!texto_)
            return {};
        qsizetype n = 0;
        while (n < ecf::TamanhoReferencia) {
            const unsigned char c = static_cast<unsigned char>(texto_[n]);
            if (c == 0 || c == 0x7F || (c < 0x20 && c != '\t' && c != '\r' && c != '\n'))
                break;
            ++n;
        }
        return De1252(texto_, n);
    }

private:
    QByteArray proprio_;
    char *texto_;
};
