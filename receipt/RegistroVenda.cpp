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

// Registers the six dialogs of the sale menu and defines its commands. These open a receipt with
// or without consumer data, identify the consumer, extend the item description, set a unit and run
// the three kinds of sale.
void RegistraVenda(TFormPrincipal &principal)
{
    // RegistraOpcoesCupom also shows TFormCPF, with its own title and AlturaCompleta, but
    // registers only its own two dialogs.
    principal.registraJanela<TFormCPF>();
    principal.registraJanela<TFormAumentaDescricao>();
    principal.registraJanela<TFormUnidadeMedida>();
    principal.registraJanela<TFormVendeItem>();
    principal.registraJanela<TFormVendeItem3>();
    principal.registraJanela<TFormVendeItemD>();

    using P = ParametrosComando;

    // The two opening rows share TFormCPF. AlturaCurta goes with AbreCupom, which sends only
    // CpfCnpj. AlturaCompleta goes with AbreCupomMFD, which also sends name and address. The three
    // sale rows have no .chamada, .titulo or .rotulo. The Vende Item row's prepara sets
    // CasasDecimais to 0, and TFormVendeItem::BitBtn1Click later overwrites it with 2 or 3.
    DefineComandos(
        principal,
        {
            {
                .menu = Caminho({"Cupom Fiscal", "Abre Cupom"}),
                .titulo = Utf8("Abre Cupom"),
                .rotulo = Utf8("Abre Cupom:"),
                .chamada = [](const P &p) { return Drv().AbreCupom(Txt(p.CpfCnpj)); },
                .marca = {&P::CpfCnpj},
                .testa = {&P::CpfCnpj},
                .dialogo = Exibe<TFormCPF>(principal, {}, TFormCPF::AlturaCurta),
            },
            {
                .menu = Caminho({"Cupom Fiscal", "Abre Cupom MFD"}),
                .titulo = Utf8("Abre Cupom"),
                .rotulo = Utf8("Abre Cupom:"),
                .chamada =
                    [](const P &p) {
                        // The argument order is document, name, address, the same as
                        // CancelaCupomMFD.
                        return Drv().AbreCupomMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                  Txt(p.EnderecoConsumidor));
                    },
                .marca = {&P::CpfCnpj},
                .testa = {&P::CpfCnpj},
                .dialogo = Exibe<TFormCPF>(principal, {}, TFormCPF::AlturaCompleta),
            },
            // Called whatever the dialog's outcome, with the slots as they stand.
            {
                .menu = Caminho({"Cupom Fiscal", "Identifica Consumidor"}),
                .titulo = Utf8("Identifica Consumidor"),
                .rotulo = Utf8("Identifica Consumidor:"),
                .chamada =
                    [](const P &p) {
                        // The order differs from AbreCupomMFD: name and address come before
                        // CpfCnpj, though the three slots are the same.
                        return Drv().IdentificaConsumidor(Txt(p.NomeConsumidor), Txt(p.EnderecoConsumidor),
                                                          Txt(p.CpfCnpj));
                    },
                .dialogo = Exibe<TFormCPF>(principal, {}, TFormCPF::AlturaCompleta),
            },
            // Called whatever the dialog's outcome: without OK, the text of the last OK goes.
            {
                .menu = Caminho({"Cupom Fiscal", "Aumenta Descrição Item"}),
                .titulo = Utf8("Aumenta Descricao Item"),
                .rotulo = Utf8("Aumenta Descrição Item:"),
                .chamada = [](const P &p) { return Drv().AumentaDescricaoItem(Txt(p.TextoComplementar)); },
                .dialogo = Exibe<TFormAumentaDescricao>(principal, TFormAumentaDescricao::TituloDescricao),
            },
            {
                .menu = Caminho({"Cupom Fiscal", "Usa Unidade de Medida"}),
                .titulo = Utf8("Usa Unidade Medida"),
                .rotulo = Utf8("Usa Unidade Medida:"),
                .chamada = [](const P &p) { return Drv().UsaUnidadeMedida(Txt(p.UnidadeMedida)); },
                .marca = {&P::UnidadeMedida},
                .testa = {&P::UnidadeMedida},
                .dialogo = Exibe<TFormUnidadeMedida>(principal),
            },
            // The sales: the dialog's OK makes the driver calls, as many as the operator
            // sells, so the rows only mark the sale's slots and show it.
            {
                .menu = Caminho({"Cupom Fiscal", "Vende Item"}),
                .marca = {&P::CodigoItem, &P::DescricaoItem, &P::Aliquota, &P::TipoQuantidade, &P::Quantidade,
                          &P::ValorUnitario, &P::TipoAcrescimoDesconto, &P::ValorAcrescimoDesconto},
                .dialogo = Exibe<TFormVendeItem>(principal),
                .prepara = [](P &p) { p.CasasDecimais = 0; },
            },
            {
                .menu = Caminho({"Cupom Fiscal", "Vende Item 3 decimais"}),
                .marca = {&P::CodigoItem, &P::DescricaoItem, &P::Aliquota, &P::Quantidade, &P::ValorUnitario,
                          &P::TipoAcrescimoDesconto, &P::AcrescimoDescontoItem},
                .dialogo = Exibe<TFormVendeItem3>(principal),
            },
            {
                .menu = Caminho({"Cupom Fiscal", "Vende Item Departamento"}),
                .marca = {&P::CodigoItem, &P::DescricaoItem, &P::Aliquota, &P::Quantidade, &P::ValorUnitario,
                          &P::ValorAcrescimoDesconto, &P::ValorAcrescimo, &P::IndiceDepartamento,
                          &P::UnidadeMedida},
                .dialogo = Exibe<TFormVendeItemD>(principal),
            },
        });
}
