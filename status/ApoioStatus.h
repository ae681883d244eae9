// What the status screens share: queries whose outputs are all texts, made with
// buffers sized by the function list; the readers of fixed-width answers and the
// conversions of amounts, rates and dates (CamposFixos.h); the grids, the value
// labels and the red-or-black indicators; and the showing of a screen.
#pragma once
#include "CamposFixos.h"
#include "Declaracoes.h"
#include "Dialogo.h"

#include <QStringList>
#include <QTableWidget>
#include <span>
#include <vector>

class QGroupBox;
class QLabel;
class TFormPrincipal;

// ---- queries -------------------------------------------------------------------

// The answers of one call: its result and each text output up to its first NUL,
// never past the size the function list gives it.
struct Respostas {
    int retorno = 0;
    QStringList textos;
    std::vector<QByteArray> buffers; // each output's whole buffer, its NUL included
    QString texto(int i = 0) const { return textos.value(i); }
};

// Calls function `id`, whose arguments must all be text outputs (or none), with
// zeroed buffers of the sizes the function list gives. A function with other kinds
// of arguments is not called and answers 0.
Respostas ChamaTextos(ecf::Id id);

// A query step of a status screen: title `titulo`, begin, the call, the log line
// `rotulo` followed at once by the result and nothing after it; then the analysis
// when `analisa` (otherwise the caller gives the main window back).
// UltimoRetorno holds the call's result (or the status query's, after an analysis).
Respostas PassoConsulta(const QString &titulo, const QString &rotulo, ecf::Id id, bool analisa = false);

// A capture step: title, begin, the capture of `tipo` (which shows its own title),
// `escreve` filling the grid from the kind's buffer whatever the capture returned,
// and the log line `rotulo` followed by the capture's result.
void PassoCaptura(const QString &titulo, const QString &rotulo, unsigned tipo,
                  const std::function<void()> &escreve = {});

// ---- controls ----------------------------------------------------------------------

// A grid cut like the console's string grids: `fixasLinha` header rows (0 or 1) and
// `fixasColuna` caption columns (0 or 1) whose cells are the headers, then the cells.
// Cells(c, r) counts the fixed row and column, as the screens name the cells.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    TStringGrid(const QString &nome, int colunas, int linhas, int fixasLinha, int fixasColuna,
                QWidget *pai = nullptr);

    QString Cells(int coluna, int linha) const;
    void defineCelula(int coluna, int linha, const QString &texto);
    void defineLargura(int coluna, int largura);
    void defineAlturaLinha(int linha, int altura);

private:
    int fixasLinha_, fixasColuna_;
};

// A value label in its group, captioned `texto`, as wide as the group allows.
QLabel *RotuloValor(QGroupBox *grupo, const QString &nome, const QString &texto = QStringLiteral("."),
                    int y = 18);
// An indicator: red when `vermelho`, black otherwise.
void PintaIndicador(QLabel *indicador, bool vermelho);
bool EmVermelho(const QLabel *indicador);

// A status screen's window: a dialog of fixed client size or of the given outer size.
class TTelaStatus : public TDialogo {
    Q_OBJECT
public:
    explicit TTelaStatus(TFormPrincipal *principal);

protected:
    void clienteFixo(int largura, int altura);
    void showEvent(QShowEvent *e) override;
    TFormPrincipal *principal_;
};

// Shows a status screen modally through the operator; when it closes, the main
// window gets its input and normal cursor back and is repainted.
void ExibeTela(TFormPrincipal &principal, QDialog &tela);
