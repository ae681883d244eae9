// Receipt opening, consumer identification and item sale: the dialogs and the
// commands of the "Cupom Fiscal" menu that open a receipt and sell its items.
#include "Subsistemas.h"

#include "AumentaDescricao.h"
#include "CPF.h"
#include "Comandos.h"
#include "UnidadeMedida.h"
#include "VendeItem.h"
#include "VendeItem3.h"
#include "VendeItemD.h"
#include "principal.h"

namespace {

QStringList cupomFiscal(const char *entrada)
{
    return {QStringLiteral("Cupom Fiscal"), QString::fromUtf8(entrada)};
}

// A sale command: the sale's slots get the empty marker and the dialog is shown; its
// OK makes the driver calls, as many as the operator sells, so nothing follows here.
void venda(TFormPrincipal &principal, const QStringList &menu, std::vector<Slot> marca,
           std::function<QDialog &()> dialogo, bool zeraCasas = false)
{
    principal.defineComando(menu, [&principal, marca, dialogo, zeraCasas] {
        ParametrosComando &p = principal.Parametros;
        for (Slot s : marca)
            p.*s = MarcaVazia;
        if (zeraCasas)
            p.CasasDecimais = 0;
        ExibeDialogo(dialogo());
    });
}

} // namespace

void RegistraVenda(TFormPrincipal &principal)
{
    principal.registraJanela<TFormCPF>();
    principal.registraJanela<TFormAumentaDescricao>();
    principal.registraJanela<TFormUnidadeMedida>();
    principal.registraJanela<TFormVendeItem>();
    principal.registraJanela<TFormVendeItem3>();
    principal.registraJanela<TFormVendeItemD>();

    TFormPrincipal *const pr = &principal;
    auto consumidor = [pr](int altura) {
        return [pr, altura] { ExibeDialogo(*pr->janela<TFormCPF>(), QString(), altura); };
    };
    using P = ParametrosComando;

    // clang-format off
    DefineComandos(principal, {
        {cupomFiscal("Abre Cupom"), QStringLiteral("Abre Cupom"), QStringLiteral("Abre Cupom:"),
         [](const P &p) { return Drv().AbreCupom(Txt(p.CpfCnpj)); },
         {&P::CpfCnpj}, {&P::CpfCnpj}, consumidor(TFormCPF::AlturaCurta)},
        {cupomFiscal("Abre Cupom MFD"), QStringLiteral("Abre Cupom"), QStringLiteral("Abre Cupom:"),
         [](const P &p) {
             return Drv().AbreCupomMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor), Txt(p.EnderecoConsumidor));
         },
         {&P::CpfCnpj}, {&P::CpfCnpj}, consumidor(TFormCPF::AlturaCompleta)},
        // Called whatever the dialog's outcome, with the slots as they stand.
        {cupomFiscal("Identifica Consumidor"), QStringLiteral("Identifica Consumidor"),
         QStringLiteral("Identifica Consumidor:"),
         [](const P &p) {
             return Drv().IdentificaConsumidor(Txt(p.NomeConsumidor), Txt(p.EnderecoConsumidor), Txt(p.CpfCnpj));
         },
         {}, {}, consumidor(TFormCPF::AlturaCompleta)},
        // Called whatever the dialog's outcome: without OK, the text of the last OK goes.
        {cupomFiscal("Aumenta Descrição Item"), QStringLiteral("Aumenta Descricao Item"),
         QStringLiteral("Aumenta Descrição Item:"),
         [](const P &p) { return Drv().AumentaDescricaoItem(Txt(p.TextoComplementar)); },
         {}, {},
         [pr] { ExibeDialogo(*pr->janela<TFormAumentaDescricao>(), TFormAumentaDescricao::TituloDescricao); }},
        {cupomFiscal("Usa Unidade de Medida"), QStringLiteral("Usa Unidade Medida"),
         QStringLiteral("Usa Unidade Medida:"),
         [](const P &p) { return Drv().UsaUnidadeMedida(Txt(p.UnidadeMedida)); },
         {&P::UnidadeMedida}, {&P::UnidadeMedida}, [pr] { ExibeDialogo(*pr->janela<TFormUnidadeMedida>()); }},
    });
    // clang-format on

    venda(
        principal, cupomFiscal("Vende Item"),
        {&P::CodigoItem, &P::DescricaoItem, &P::Aliquota, &P::TipoQuantidade, &P::Quantidade,
         &P::ValorUnitario, &P::TipoAcrescimoDesconto, &P::ValorAcrescimoDesconto},
        [pr]() -> QDialog & { return *pr->janela<TFormVendeItem>(); }, true);
    venda(principal, cupomFiscal("Vende Item 3 decimais"),
          {&P::CodigoItem, &P::DescricaoItem, &P::Aliquota, &P::Quantidade, &P::ValorUnitario,
           &P::TipoAcrescimoDesconto, &P::AcrescimoDescontoItem},
          [pr]() -> QDialog & { return *pr->janela<TFormVendeItem3>(); });
    venda(principal, cupomFiscal("Vende Item Departamento"),
          {&P::CodigoItem, &P::DescricaoItem, &P::Aliquota, &P::Quantidade, &P::ValorUnitario,
           &P::ValorAcrescimoDesconto, &P::ValorAcrescimo, &P::IndiceDepartamento, &P::UnidadeMedida},
          [pr]() -> QDialog & { return *pr->janela<TFormVendeItemD>(); });
}
