// The parts of the console beyond the main window: each registers its windows'
// makers and gives its menu entries their commands.
#pragma once

class TFormPrincipal;

void RegistraVenda(TFormPrincipal &principal);       // receipt opening and item sale
void RegistraFechamento(TFormPrincipal &principal);  // item adjustments, receipt closing and payment
void RegistraOpcoesCupom(TFormPrincipal &principal); // cancellation, payment reversal, printer options
void RegistraDia(TFormPrincipal &principal);         // the day cycle, the fiscal memory readings
void RegistraNaoFiscal(
    TFormPrincipal &principal);                 // linked slips, card responses, non-fiscal receipts, reports
void RegistraStatus(TFormPrincipal &principal); // the status and information screens
void RegistraArquivos(TFormPrincipal &principal); // the fiscal data files: Sintegra, downloads, MFD, COTEPE
void RegistraPerifericos(TFormPrincipal &principal); // authentication, drawer, cheques, barcodes

inline void RegistraSubsistemas(TFormPrincipal &principal)
{
    RegistraVenda(principal);
    RegistraFechamento(principal);
    RegistraOpcoesCupom(principal);
    RegistraDia(principal);
    RegistraNaoFiscal(principal);
    RegistraStatus(principal);
    RegistraArquivos(principal);
    RegistraPerifericos(principal);
}
