// Support routines of the console: the frame around every driver call, the
// analysis of results with the printer's status texts, and the capture of the
// printer's programmed tables.
#pragma once
#include "Conversao.h"
#include "Declaracoes.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QPlainTextEdit;
class BarraStatus;

// Result code of the last driver call; the status query overwrites it with its own.
extern int UltimoRetorno;

// ---- status texts ----------------------------------------------------------
inline constexpr int TotalMensagensST3 = 209;
extern const char *const TextosST1[8];
extern const char *const TextosST2[8];
extern const char *const MensagensST3[TotalMensagensST3];

// Bit number of a status value: k for v = 2^k, 0 for any other value.
int IndiceBit(int v);
// Text of a status value as the second status bar shows it (empty where the table has none).
QString TextoST1(int st1);
QString TextoST2(int st2);
QString TextoST3(int st3);

// ---- printer-status indicators --------------------------------------------
struct IndicadorStatus {
    int byte; // 1 = ST1, 2 = ST2
    int bit;
    const char *legenda;
};
inline constexpr int TotalIndicadores = 13;
extern const IndicadorStatus MapaIndicadores[TotalIndicadores];
// true = red. All black at start; only the ECF status window turns them black again.
extern bool IndicadorVermelho[TotalIndicadores];
void MarcaIndicadores(int st1, int st2);
void ApagaIndicadores();

// ---- the main window's parts the routines work on --------------------------
struct Tela {
    QWidget *janela = nullptr;
    BarraStatus *statusBar1 = nullptr;
    BarraStatus *statusBar2 = nullptr;
    QPlainTextEdit *memo = nullptr;
};
void RegistraTela(const Tela &tela);
const Tela &TelaAtual();

// Appends one line to the log pane.
void Registra(const QString &linha);
// Panel 0 of the first status bar: the running command's title.
void TituloComando(const QString &titulo);

// Non-zero gives the main window back its input; zero takes it away (menu included)
// while a command runs.
void HabilitaTela(int habilita);
bool TelaHabilitada();
// The end of a command whatever happened in it: the main window takes input again,
// gets its normal cursor back and is repainted.
void DevolveTela();
// The main window's keyboard back where a person finds it after a command: the control
// that had it, or, when a menu had it or nothing does, the log pane at its newest line.
void DevolveFoco();
void IniciaComando();
// Ends with the outcome announced (see Aviso in Acessibilidade.h).
void AnalisaRetorno(int codigo);
void VerificaRetornoImpressora();
void LimpaStatusImpressora();

// One command through the frame: title, begin, driver call, log line and analysis
// (in the order asked), repaint. The options are the frame's variants.
struct Comando {
    QString titulo;
    QString rotulo;                    // log label; the result follows it at once
    std::function<int()> chamada;      // the driver call
    bool analisePrimeiro = false;      // analyse before logging
    bool linhaVaziaAntes = false;      // an empty line before the log line
    bool linhaComBranco = false;       // a line of one blank after it instead of an empty one
    bool repinta = true;               // repaint the main window at the end
    bool iniciar = true;               // set the title and begin (false: the caller already did)
    bool longa = false;                // a call a real printer takes seconds for: made beside the event loop
    bool registra = true;              // write the log line at all
    bool linhaApos = true;             // a line after the log line (empty, or one blank)
    bool analisa = true;               // analyse (false: the caller gives the main window back)
    std::function<void()> aposAnalise; // runs right after the analysis (messages of some commands)
    // Runs right before the analysis (the file offers of some dialogs).
    std::function<void()> antesAnalise;
};
void ExecutaComando(const Comando &c);

// Makes one driver call. The call runs beside the event loop: past a moment the
// program shows the wait cursor and keeps painting, while no window takes input or
// closes, so calls stay strictly one at a time. Returns the call's result.
int ChamaDriver(const std::function<int()> &chamada);
// A call a printer answers at once, made in the program's thread, which it holds until
// the printer answers. Whatever input the windows got meanwhile (keys, clicks, the
// close box of a slow printer's short call) is dropped afterwards, as during a long
// call, and never reaches the windows once they take input again.
int ChamaDriverCurto(const std::function<int()> &chamada);

// ---- programmed table capture ----------------------------------------------
inline constexpr int TamanhoBufferRetorno = 3024;
extern char BufferRetorno[TamanhoBufferRetorno];

// The eight kinds. The buffers hold as many bytes as their readers walk.
extern char BufferAliquotas[300];
extern char BufferFormasPagamento[340];
extern char BufferAliquotasIndice[350];
extern char BufferTotalizadoresNF[480];
extern char BufferRelatoriosGerenciais[600];
extern char BufferTotaisFormasPagamento[3016];
extern char BufferTotaisVenda[620];
extern char BufferRecebimentosNF[3016];

void CapturaTabela(unsigned tipo);

// A text field of a captured buffer: `largura` bytes from `inicio`, up to the first
// NUL, never past the end of the buffer.
QString CampoBuffer(const char *buffer, int tamanho, int inicio, int largura);
template <int N> QString Campo(const char (&buffer)[N], int inicio, int largura)
{
    return CampoBuffer(buffer, N, inicio, largura);
}
// The non-empty text fields of `registros` records of `passo` bytes, each `largura` wide.
template <int N> QStringList Registros(const char (&buffer)[N], int registros, int passo, int largura)
{
    QStringList r;
    for (int i = 0; i < registros; ++i)
        if (QString t = CampoBuffer(buffer, N, i * passo, largura); !t.isEmpty())
            r << t;
    return r;
}

// The captured tables as the dialogs list them: the 20 tax-rate codes of 4 and the
// 20 payment-method names of 16, each up to its first NUL. Record `i` may be empty.
QString AliquotaCapturada(int i);
QString FormaPagamentoCapturada(int i);
// The records that are not empty, in order.
QStringList AliquotasCapturadas();
QStringList FormasPagamentoCapturadas();
