// The main window: the menu, the log pane, the two status bars, the parameter
// slots and the windows created at start-up.
#pragma once
#include "Operador.h"
#include "ParametrosComando.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class BarraStatus;
class TFormRetorno;
struct OfertaArquivo;

class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget *pai = nullptr);
    ~TFormPrincipal() override;

    ParametrosComando Parametros;
    QPlainTextEdit *Memo1 = nullptr;
    BarraStatus *StatusBar1 = nullptr;
    BarraStatus *StatusBar2 = nullptr;
    DialogoAbrir OpenDialog1;

    // The file viewer, made at its first use.
    TFormRetorno *FormRetorno() const;

    // The offer after a command that wrote a file, whose own result is `retorno` (a
    // command whose analysis ran a status query offers only when the command itself
    // wrote its file): only when it is 1, asks `pergunta`; on Yes presets OpenDialog1
    // to `nome` (or, for the COTEPE files, sends its initial folder to their folder for
    // the rest of the run), shows it, and loads the dialog's file into the viewer, in
    // front. A file that cannot be read is named in an error box and the viewer is put
    // away, so that it never shows an earlier file's text under the new name.
    void ofereceArquivo(const OfertaArquivo &oferta, int retorno);

    // The menu entry at the end of a path of captions, e.g. {"Comunicação", "Abre Porta Serial"}.
    QAction *acaoMenu(const QStringList &caminho) const;
    // Gives the menu entry at `caminho` its command; throws std::invalid_argument,
    // naming the path, when no entry has it.
    void defineComando(const QStringList &caminho, std::function<void()> comando);

    // Gives the window of class `nome` its maker. Start-up makes no window but the
    // main one: each is made the first time it is needed, then hidden when not in
    // use and never destroyed, so it keeps what the operator left in it.
    void registraJanela(const QString &nome, std::function<QWidget *(TFormPrincipal *)> cria);
    // The same for a window class made with the main window as its parent.
    template <class T> void registraJanela()
    {
        registraJanela(QString::fromLatin1(T::staticMetaObject.className()),
                       [](TFormPrincipal *p) -> QWidget * { return new T(p); });
    }
    // The window of class `nome`, made now if this is its first use; null when no
    // part of the program registered it.
    QWidget *janela(const QString &nome) const;
    template <class T> T *janela() const
    {
        return qobject_cast<T *>(janela(QString::fromLatin1(T::staticMetaObject.className())));
    }
    // Whether the window was made already.
    bool criada(const QString &nome) const { return janelas_.contains(nome); }
    // The registered windows, by class name, in the program's start-up order.
    QStringList ordemCriacao() const;

public slots:
    void AbrePortaSerial1Click();
    void FechaPortaSerial1Click();
    void Sair1Click();

private:
    void criaMenu();
    void portaSerial(const QString &titulo, int (*funcao)(), const QString &rotulo);

    QList<QMenu *> menus_;
    std::vector<QAction *> acoes_;                // by the entry's place in the menu table
    std::vector<std::function<void()>> comandos_; // the same
    QHash<QString, std::function<QWidget *(TFormPrincipal *)>> fabricas_;
    mutable QHash<QString, QWidget *> janelas_;
};
