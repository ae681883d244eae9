// The receipt's remaining commands: cancellation, payment reversal and the printer
// options of the receipt (cutter, additional copy, rounding or truncation).
#include "AtivaDesativaCorteProximoMFD.h"
#include "CPF.h"
#include "Comandos.h"
#include "EstornoFormasPagamento.h"
#include "Subsistemas.h"
#include "principal.h"

// Registers the two dialogs these commands use, then passes DefineComandos one row per menu entry.
// Each row gives a menu path under Cupom Fiscal, Cancelamentos or Estorno de Forma de Pagamento, a
// title, a label and the driver call.
void RegistraOpcoesCupom(TFormPrincipal &principal)
{
    // TFormCPF is shown below for Cancela Cupom MFD but is not registered here. The registration
    // of TFormCPF in these files is the one in RegistraVenda.
    principal.registraJanela<TFormAtivaDesativaCorteProximoMFD>();
    principal.registraJanela<TFormEstornoFormasPagamento>();

    using P = ParametrosComando;

    // Rows whose .chamada is SemArgumentos(...) name a driver method with no slot arguments, and
    // they have no dialog. The cutter row uses .prepara and .prossegue instead of .marca and
    // .testa. prepara writes -1 into AcaoCorte, and prossegue returns true only once the slot
    // holds any other value.
    DefineComandos(
        principal,
        {
            // The cutter action is an integer slot, marked with -1 rather than the empty marker.
            {
                .menu = Caminho({"Cupom Fiscal", "AtivaDesativaCorteProximoMFD"}),
                .titulo = Utf8("Ativa Desativa Corte Proximo MFD"),
                .rotulo = Utf8("Ativa Desativa Corte Proximo MFD:"),
                .chamada = [](const P &p) { return Drv().AtivaDesativaCorteProximoMFD(p.AcaoCorte); },
                .dialogo = Exibe<TFormAtivaDesativaCorteProximoMFD>(principal),
                .prepara = [](P &p) { p.AcaoCorte = -1; },
                .prossegue = [](const P &p) { return p.AcaoCorte != -1; },
            },
            {
                .menu = Caminho({"Cupom Fiscal", "Cupom Adicional MFD"}),
                .titulo = Utf8("Cupom Adicional MFD"),
                .rotulo = Utf8("Cupom Adicional MFD:"),
                .chamada = SemArgumentos(&ecf::Tabela::CupomAdicionalMFD),
            },
            {
                .menu = Caminho({"Cupom Fiscal", "Programa Arredondamento"}),
                .titulo = Utf8("Programa Arredondamento"),
                .rotulo = Utf8("Programa Arredondamento:"),
                .chamada = SemArgumentos(&ecf::Tabela::ProgramaArredondamento),
            },
            {
                .menu = Caminho({"Cupom Fiscal", "Programa Truncamento"}),
                .titulo = Utf8("Programa Truncamento"),
                .rotulo = Utf8("Programa Truncamento:"),
                .chamada = SemArgumentos(&ecf::Tabela::ProgramaTruncamento),
            },
            {
                .menu = Caminho({"Cancelamentos", "Cancela Cupom"}),
                .titulo = Utf8("Cancela Cupom"),
                .rotulo = Utf8("Cancela Cupom:"),
                .chamada = SemArgumentos(&ecf::Tabela::CancelaCupom),
            },
            {
                .menu = Caminho({"Cancelamentos", "Cancela Cupom MFD"}),
                .titulo = Utf8("Cancela Cupom MFD"),
                .rotulo = Utf8("Cancela Cupom MFD:"),
                .chamada =
                    [](const P &p) {
                        // Document, name and address go in that order, each through Txt. Only
                        // CpfCnpj is marked and tested, so name and address are sent without being
                        // tested.
                        return Drv().CancelaCupomMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                     Txt(p.EnderecoConsumidor));
                    },
                .marca = {&P::CpfCnpj},
                .testa = {&P::CpfCnpj},
                .dialogo = Exibe<TFormCPF>(principal, Utf8("Cancela Cupom MFD"), TFormCPF::AlturaCompleta),
            },
            {
                .menu = Caminho({"Estorno de Forma de Pagamento", "Estorno de Formas de Pagamento"}),
                .titulo = Utf8("Estorno de Formas de Pagamento"),
                .rotulo = Utf8("Estorno de Formas de Pagamento:"),
                .chamada =
                    [](const P &p) {
                        // Origin, destination and amount go in that order. All three slots are
                        // marked, but only Valor is tested, so the two payment names are not among
                        // the tested slots.
                        return Drv().EstornoFormasPagamento(Txt(p.FormaOrigem), Txt(p.FormaDestino),
                                                            Txt(p.Valor));
                    },
                .marca = {&P::FormaOrigem, &P::FormaDestino, &P::Valor},
                .testa = {&P::Valor},
                .dialogo = Exibe<TFormEstornoFormasPagamento>(principal),
            },
        });
}
