// A recording driver in the test process, built from the one function list: every
// call is kept with its argument bytes, and each function answers what the test
// scripted (1 and untouched outputs by default).
#pragma once
#include "Chamada.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct ArgGravado {
    ecf::Tipo tipo = ecf::Tipo::InteiroEntrada;
    bool nulo = false; // text in passed as a null pointer
    QByteArray bytes;  // text in: its bytes; outputs: what the fake wrote
    int inteiro = 0;   // integer in
};

struct ChamadaGravada {
    std::string fn; // exported name, "ECF_..."
    std::vector<ArgGravado> args;
    int ret = 0;
    bool aoLado = false; // made outside the program's thread, beside its event loop
    // One line: ECF_AbreCupom("123") — texts decoded from 1252, null, numbers, and
    // outputs as "out".
    QString texto() const;
};

class DriverFalso {
public:
    using Saida = std::variant<int, std::string>;
    struct Resposta {
        int ret = 1;
        std::vector<Saida> saidas; // the outputs' values, in argument order
        bool encheBuffer = false;  // write text outputs over the whole buffer, NUL included
    };

    DriverFalso();  // becomes ecf::Driver
    ~DriverFalso(); // gives the previous driver back
    DriverFalso(const DriverFalso &) = delete;
    DriverFalso &operator=(const DriverFalso &) = delete;

    // The next call of `fn` answers `r`; several calls queue up in order.
    void responde(const std::string &fn, Resposta r) { fila_[fn].push_back(std::move(r)); }
    void responde(const std::string &fn, int ret) { responde(fn, Resposta{ret, {}}); }
    // Every call of `fn` without a queued answer answers `r`.
    void respondeSempre(const std::string &fn, Resposta r) { sempre_[fn] = std::move(r); }
    // The next status query answers ACK, ST1, ST2, ST3 and `ret`.
    void status(int ack, int st1, int st2, int st3, int ret = 1)
    {
        responde("ECF_RetornoImpressoraMFD", Resposta{ret, {ack, st1, st2, st3}});
    }

    const std::vector<ChamadaGravada> &gravadas() const { return gravadas_; }
    QStringList chamadas() const;
    int conta(const std::string &fn) const;
    void limpa() { gravadas_.clear(); }
    // Drops every scripted answer not used yet.
    void esquece()
    {
        fila_.clear();
        sempre_.clear();
    }

    // Runs at the start of every call, in the thread that calls (tests of long calls).
    std::function<void(const std::string &fn)> aoChamar;

    // Entry of every fake function.
    int recebe(const ecf::Chamada &c);
    static DriverFalso *atual;

private:
    ecf::Tabela tabela_;
    ecf::Tabela *anterior_ = nullptr;
    std::thread::id programa_ = std::this_thread::get_id();
    std::vector<ChamadaGravada> gravadas_;
    std::map<std::string, std::deque<Resposta>> fila_;
    std::map<std::string, Resposta> sempre_;
};
