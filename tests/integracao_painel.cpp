// The printer's states set from its front panel's command line while the console drives
// the bundled library: each of the thirteen printer-status indicators of the ECF status
// screen turns red through the console's own status queries, the analysis of a refused
// command or the screen's "Executa", and only those the printer reports.
#include "Comandos.h"
#include "FuncoesApoio.h"
#include "OperadorRoteirizado.h"
#include "StatusECF.h"
#include "Subsistemas.h"
#include "principal.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/wait.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The panel's command line on the console's printer (the default folder, as the
// console's own: the same XDG_DATA_HOME).
int Painel(const std::string &argumentos)
{
    const int w = std::system((std::string(PAINEL_EXE) + " " + argumentos).c_str());
    return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
}

std::set<QString> Vermelhos(const TFormStatusECF &t)
{
    std::set<QString> r;
    for (QLabel *l : t.IndicadoresStatus)
        if (EmVermelho(l))
            r.insert(l->text());
    return r;
}

TEST(IntegracaoPainel, CadaIndicadorDoStatusDoEcfFicaVermelho)
{
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao ligacao = ecf::Liga(tabela);
    ASSERT_TRUE(ligacao.ok()) << ligacao.erroCarga;
    ecf::Driver = &tabela;
    OperadorRoteirizado operador;
    TFormPrincipal janela;
    RegistraSubsistemas(janela);
    const auto menu = [&janela](const char *a, const char *b) {
        QAction *acao = janela.acaoMenu({S(a), S(b)});
        ASSERT_NE(acao, nullptr) << b;
        acao->trigger();
        EXPECT_TRUE(TelaHabilitada()) << b;
    };
    menu("Comunicação", "Abre Porta Serial");

    struct Caso {
        const char *painel;        // the panel's arguments
        const char *indicador;     // the indicator that must turn red
        bool recusa;               // set by a refused command, not by a sensor of the printer
        std::set<QString> executa; // red after the screen's "Executa"
    };
    const Caso casos[] = {
        {"--estado sem-papel", "Fim de papel", false, {S("Fim de papel")}},
        {"--estado pouco-papel", "Pouco papel", false, {S("Pouco papel")}},
        {"--estado erro-relogio", "Erro relógio", false, {S("Erro relógio")}},
        {"--estado tampa-aberta", "Impressora em erro", false, {S("Impressora em erro")}},
        {"--estado erro-mecanismo", "Impressora em erro", false, {S("Impressora em erro")}},
        {"--proxima-recusa 6,4,1,1", "Comando inexistente", true, {}},
        {"--estado memoria-fiscal-cheia", "Memória Fiscal cheia", false, {S("Memória Fiscal cheia")}},
        {"--estado erro-memoria", "Erro RAM", false, {S("Erro RAM")}},
        {"--proxima-recusa 6,0,17,14", "Alíquota não programada", true, {}},
        {"--proxima-recusa 6,0,9,5", "Capacidade de alíquotas esgotada", true, {}},
        {"--proxima-recusa 6,0,5,26", "Cancelamento Não permitido", true, {}},
        {"--proxima-recusa 6,0,3,65", "CNPJ/IE não programado", true, {}},
        {"--proxima-recusa 6,0,1,18", "Comando não executado", true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.painel);
        ASSERT_EQ(Painel(c.painel), 0);
        if (c.recusa)
            menu("Cupom Fiscal", "Cancela Item Anterior"); // the next command, refused as set
        operador.dialogos.push_back([&c](QDialog &d) {
            auto &t = static_cast<TFormStatusECF &>(d);
            if (c.recusa) {
                EXPECT_EQ(Vermelhos(t).count(S(c.indicador)), 1u) << "after the refused command's analysis";
                EXPECT_EQ(Vermelhos(t).count(S("Comando não executado")), 1u);
            }
            t.Button2->click();
            EXPECT_EQ(Vermelhos(t), c.executa);
        });
        menu("Status", "ECF");
        ASSERT_TRUE(operador.dialogos.empty());
        ASSERT_EQ(Painel("--estado normal"), 0);
    }

    // The open receipt's bit, and every indicator black once the printer is well.
    ASSERT_EQ(Drv().AbreCupom(""), 1);
    operador.dialogos.push_back([](QDialog &d) {
        auto &t = static_cast<TFormStatusECF &>(d);
        t.Button2->click();
        EXPECT_EQ(Vermelhos(t), std::set<QString>{S("Cupom Fiscal Aberto")});
    });
    menu("Status", "ECF");
    ASSERT_EQ(Drv().CancelaCupom(), 1);
    operador.dialogos.push_back([](QDialog &d) {
        auto &t = static_cast<TFormStatusECF &>(d);
        t.Button2->click();
        EXPECT_TRUE(Vermelhos(t).empty());
    });
    menu("Status", "ECF");
}

} // namespace
