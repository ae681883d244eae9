// The menu handlers of the fiscal data files, each the command its menu entry runs.
#pragma once

// Only declared: the handlers take it by reference and need nothing more here.
class TFormPrincipal;

// Each handler takes the main window and runs the entry of the fiscal-file command table whose
// menu path it gives.
void LeituraXSerial1Click(TFormPrincipal &principal);
void MapaResumoMFD1Click(TFormPrincipal &principal);
void RegistrosTipo601Click(TFormPrincipal &principal);
void RegistrosTipo60Mestre1Click(TFormPrincipal &principal);
void RegistrosTipo60Analtico1Click(TFormPrincipal &principal);
void RegistrosTipo60AnalticoMFD1Click(TFormPrincipal &principal);
void RelatrioSintegraMFD1Click(TFormPrincipal &principal);
void Download1Click(TFormPrincipal &principal);
void FormatoDadosMFD1Click(TFormPrincipal &principal);
void CapturaDocumentosMFD1Click(TFormPrincipal &principal);
void abelaMercadoriaseServios1Click(TFormPrincipal &principal);
void ReproduzirMemriaFiscalMFD1Click(TFormPrincipal &principal);
void GeraRegistrosCAT52MFD1Click(TFormPrincipal &principal);
