// The receipt's remaining commands: cancellation, payment reversal and the printer
// options of the receipt (cutter, additional copy, rounding or truncation).
#include "AtivaDesativaCorteProximoMFD.h"
#include "CPF.h"
#include "Comandos.h"
#include "EstornoFormasPagamento.h"
#include "Subsistemas.h"
#include "principal.h"

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

QStringList CupomFiscal(const char *entrada)
{
    return {S("Cupom Fiscal"), S(entrada)};
}

} // namespace

void RegistraOpcoesCupom(TFormPrincipal &principal)
{
    principal.registraJanela<TFormAtivaDesativaCorteProximoMFD>();
    principal.registraJanela<TFormEstornoFormasPagamento>();

    TFormPrincipal *janela = &principal;
    using P = ParametrosComando;

    // The cutter action is an integer slot, marked with -1 rather than the empty marker.
    LinhaComando corte;
    corte.menu = CupomFiscal("AtivaDesativaCorteProximoMFD");
    corte.titulo = S("Ativa Desativa Corte Proximo MFD");
    corte.rotulo = S("Ativa Desativa Corte Proximo MFD:");
    corte.chamada = [](const P &p) { return Drv().AtivaDesativaCorteProximoMFD(p.AcaoCorte); };
    principal.defineComando(corte.menu, [janela, corte] {
        janela->Parametros.AcaoCorte = -1;
        ExibeDialogo(*janela->janela<TFormAtivaDesativaCorteProximoMFD>());
        if (janela->Parametros.AcaoCorte != -1)
            ExecutaLinha(*janela, corte);
    });

    LinhaComando cancelaMFD;
    cancelaMFD.menu = {S("Cancelamentos"), S("Cancela Cupom MFD")};
    cancelaMFD.titulo = S("Cancela Cupom MFD");
    cancelaMFD.rotulo = S("Cancela Cupom MFD:");
    cancelaMFD.chamada = [](const P &p) {
        return Drv().CancelaCupomMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor), Txt(p.EnderecoConsumidor));
    };
    cancelaMFD.marca = {&P::CpfCnpj};
    cancelaMFD.testa = {&P::CpfCnpj};
    cancelaMFD.dialogo = [janela] {
        ExibeDialogo(*janela->janela<TFormCPF>(), S("Cancela Cupom MFD"), TFormCPF::AlturaCompleta);
    };

    LinhaComando estorno;
    estorno.menu = {S("Estorno de Forma de Pagamento"), S("Estorno de Formas de Pagamento")};
    estorno.titulo = S("Estorno de Formas de Pagamento");
    estorno.rotulo = S("Estorno de Formas de Pagamento:");
    estorno.chamada = [](const P &p) {
        return Drv().EstornoFormasPagamento(Txt(p.FormaOrigem), Txt(p.FormaDestino), Txt(p.Valor));
    };
    estorno.marca = {&P::FormaOrigem, &P::FormaDestino, &P::Valor};
    estorno.testa = {&P::Valor};
    estorno.dialogo = [janela] { ExibeDialogo(*janela->janela<TFormEstornoFormasPagamento>()); };

    DefineComandos(principal,
                   {
                       SemDialogo(CupomFiscal("Cupom Adicional MFD"), "Cupom Adicional MFD",
                                  "Cupom Adicional MFD:", &ecf::Tabela::CupomAdicionalMFD),
                       SemDialogo(CupomFiscal("Programa Arredondamento"), "Programa Arredondamento",
                                  "Programa Arredondamento:", &ecf::Tabela::ProgramaArredondamento),
                       SemDialogo(CupomFiscal("Programa Truncamento"), "Programa Truncamento",
                                  "Programa Truncamento:", &ecf::Tabela::ProgramaTruncamento),
                       SemDialogo({S("Cancelamentos"), S("Cancela Cupom")}, "Cancela Cupom",
                                  "Cancela Cupom:", &ecf::Tabela::CancelaCupom),
                       cancelaMFD,
                       estorno,
                   });
}
