/*
 * Builds the panel's main window: the paper view and a summary of the printer side by side, with a
 * toolbar for searching, exporting and copying, and a button showing whether the view follows new
 * printing. ExecutaJanela opens the journal, showing a waiting window while the store file does
 * not yet exist, then opens the Loja and runs the window. The view polls the journal every 100 ms,
 * and each update rereads the summary, which a one-second timer also rereads. Without a Loja, the
 * summary's display shows why it could not be opened.
 */
#include "Janela.h"

#include "Diario.h"
#include "Exportacao.h"
#include "Loja.h"
#include "VistaPapel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace painel {

namespace {

// The printer at a glance: its counters, its day, its clock, who holds its port, and its
// display with the last refusal and why the port cannot be opened.
class Quadro : public QWidget {
public:
    explicit Quadro(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName("QuadroImpressora");
        auto *contadores = new QGroupBox("A impressora", this);
        auto *form = new QFormLayout(contadores);
        // Each pair is the value label's object name, which is also its key in `valores_` used by
        // Mostra, and its caption.
        const std::pair<const char *, const char *> campos[] = {
            {"coo", "COO"},
            {"ccf", "CCF"},
            {"gnf", "GNF"},
            {"crz", "CRZ"},
            {"cro", "CRO"},
            {"cfd", "CFD"},
            {"grandeTotal", "Grande total"},
            {"vendaBrutaDia", "Venda bruta do dia"},
            {"estadoDia", "Dia"},
            {"documentoEmCurso", "Documento em curso"},
            {"relogio", "Relógio"},
            {"numeroSerie", "Número de série"},
            {"programaPorta", "Porta com"},
            {"estados", "Estados físicos"},
        };
        for (const auto &[nome, rotulo] : campos) {
            auto *valor = new QLabel("—", contadores);
            valor->setObjectName(nome);
            valor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            // Tab focus and text selection let keyboard users reach and copy each value.
            valor->setFocusPolicy(Qt::TabFocus);
            auto *r = new QLabel(QString(rotulo) + ":", contadores);
            r->setBuddy(valor);
            valor->setAccessibleName(rotulo);
            form->addRow(r, valor);
            valores_.insert(nome, valor);
        }
        auto *visorGrupo = new QGroupBox("Visor", this);
        auto *v = new QVBoxLayout(visorGrupo);
        visor_ = new QLabel(visorGrupo);
        visor_->setObjectName("Visor");
        visor_->setAccessibleName("Visor da impressora");
        visor_->setWordWrap(true);
        visor_->setMinimumHeight(64);
        visor_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        visor_->setFocusPolicy(Qt::TabFocus);
        visor_->setStyleSheet(
            "QLabel { background: #17261a; color: #9ff09f; font-family: 'DejaVu Sans Mono'; "
            "padding: 6px; }");
        v->addWidget(visor_);
        auto *l = new QVBoxLayout(this);
        l->addWidget(contadores);
        l->addWidget(visorGrupo);
        l->addStretch();
    }

    void Mostra(const Resumo &r)
    {
        // Empty values show a dash. Text is set only when it differs, which avoids a repaint every
        // second, and an unknown name is ignored.
        const auto poe = [&](const char *nome, const QString &t) {
            QLabel *l = valores_.value(nome);
            const QString texto = t.isEmpty() ? QStringLiteral("—") : t;
            if (l && l->text() != texto)
                l->setText(texto);
        };
        poe("coo", r.coo);
        poe("ccf", r.ccf);
        poe("gnf", r.gnf);
        poe("crz", r.crz);
        poe("cro", r.cro);
        poe("cfd", r.cfd);
        poe("grandeTotal", r.grandeTotal);
        poe("vendaBrutaDia", r.vendaBrutaDia);
        poe("estadoDia", r.estadoDia);
        poe("documentoEmCurso", r.documentoEmCurso.isEmpty() ? QStringLiteral("nenhum") : r.documentoEmCurso);
        QString relogio = r.relogio;
        // A positive offset gets an explicit "+", while a negative one keeps its own sign: -3
        // shows " (-3 s do relógio do sistema)".
        if (r.desvioRelogioS != 0)
            relogio += QString(" (%1%2 s do relógio do sistema)")
                           .arg(r.desvioRelogioS > 0 ? "+" : "")
                           .arg(r.desvioRelogioS);
        poe("relogio", relogio);
        poe("numeroSerie", r.numeroSerie);
        // With a process id the text is "program (processo N)". Without one it is the program's
        // name, or "ninguém" when that is empty.
        poe("programaPorta", r.pidPorta
                                 ? QString("%1 (processo %2)").arg(r.programaPorta).arg(r.pidPorta)
                                 : (r.programaPorta.isEmpty() ? QStringLiteral("ninguém") : r.programaPorta));
        QStringList estados = r.estados;
        if (r.gavetaAberta)
            estados << "gaveta aberta";
        if (r.demoraMs > 0)
            estados << QString("demora de %1 ms").arg(r.demoraMs);
        poe("estados", estados.isEmpty() ? QStringLiteral("normal") : estados.join(", "));
        QStringList visor;
        if (!r.motivoSemPorta.isEmpty())
            visor << "A porta não abre: " + r.motivoSemPorta;
        if (!r.ultimaRecusa.isEmpty())
            visor << "Última recusa: " + r.ultimaRecusa;
        // "Pronta." appears only when there is neither a reason the port is closed nor a refusal.
        const QString texto = visor.isEmpty() ? QStringLiteral("Pronta.") : visor.join("\n");
        if (visor_->text() != texto)
            visor_->setText(texto);
    }

    void MostraErro(const QString &erro)
    {
        // Only the display changes. The counters keep their last values.
        const QString texto = "O banco da impressora não pode ser lido: " + erro;
        if (visor_->text() != texto)
            visor_->setText(texto);
    }

private:
    QHash<QString, QLabel *> valores_;
    QLabel *visor_;
};

class Janela : public QMainWindow {
public:
    Janela(const QString &pasta, Diario &diario, Loja *loja) : pasta_(pasta), diario_(diario), loja_(loja)
    {
        setObjectName("JanelaPainel");
        setWindowTitle("Painel da impressora — " + pasta);
        vista_ = new VistaPapel(diario_, this);
        quadro_ = new Quadro(this);
        auto *divisor = new QSplitter(this);
        divisor->addWidget(vista_);
        divisor->addWidget(quadro_);
        divisor->setStretchFactor(0, 1);
        setCentralWidget(divisor);

        auto *barra = addToolBar("Fita");
        barra->setObjectName("BarraFita");
        barra->setMovable(false);
        busca_ = new QLineEdit(barra);
        busca_->setObjectName("Busca");
        busca_->setPlaceholderText("COO, data (dd/mm/aaaa) ou texto");
        busca_->setAccessibleName("Procurar por COO, data ou texto");
        busca_->setClearButtonEnabled(true);
        busca_->setMaximumWidth(280);
        auto *rotulo = new QLabel("&Procurar: ", barra);
        rotulo->setBuddy(busca_);
        barra->addWidget(rotulo);
        barra->addWidget(busca_);
        // Enter searches forward, as the "Próximo" action does.
        connect(busca_, &QLineEdit::returnPressed, this, [this] { Procura(false); });
        barra->addAction("Anterior", this, [this] { Procura(true); })->setObjectName("ProcuraAnterior");
        barra->addAction("Próximo", this, [this] { Procura(false); })->setObjectName("ProcuraProximo");
        barra->addSeparator();
        barra->addAction("Exportar &PNG…", this, [this] { Exporta("png"); })->setObjectName("ExportaPng");
        barra->addAction("Exportar P&DF…", this, [this] { Exporta("pdf"); })->setObjectName("ExportaPdf");
        auto *copia = barra->addAction("&Copiar texto", this, [this] {
            QApplication::clipboard()->setText(vista_->TextoSelecionado());
            statusBar()->showMessage("Texto dos documentos selecionados copiado.", 4000);
        });
        copia->setObjectName("CopiaTexto");
        copia->setShortcut(QKeySequence::Copy);
        barra->addSeparator();
        ao_vivo_ = new QPushButton(barra);
        ao_vivo_->setObjectName("AoVivo");
        ao_vivo_->setFlat(true);
        connect(ao_vivo_, &QPushButton::clicked, this, [this] { vista_->IrAoFim(); });
        barra->addWidget(ao_vivo_);
        // The button's text is rebuilt whenever the view starts or stops following.
        connect(vista_, &VistaPapel::SituacaoMudou, this, &Janela::MostraSituacao);
        connect(vista_, &VistaPapel::SelecaoMudou, this, [this] {
            if (const auto s = vista_->Selecao())
                statusBar()->showMessage(s->first == s->second
                                             ? QString("Selecionado: COO %1").arg(s->first)
                                             : QString("Selecionados: COO %1 a %2 (Shift+clique estende)")
                                                   .arg(s->first)
                                                   .arg(s->second));
        });
        MostraSituacao();

        // The printer is another program: its store says when it wrote, cheaply, ten
        // times a second, so a document shows well within a quarter of a second.
        vista_->Acompanha(100);
        connect(vista_, &VistaPapel::Atualizada, this, &Janela::LeQuadro);
        // The clock and the port's holder change without a write.
        auto *relogio = new QTimer(this);
        relogio->setInterval(1000);
        connect(relogio, &QTimer::timeout, this, &Janela::LeQuadro);
        relogio->start();
        // The first read happens now, instead of a second later.
        LeQuadro();
        resize(1100, 800);
        vista_->setFocus();
    }

    void MostraErroDaLoja(const QString &erro) { quadro_->MostraErro(erro); }

private:
    void LeQuadro()
    {
        // Without a Loja, the error shown by MostraErroDaLoja stays on screen.
        if (!loja_)
            return;
        QString erro;
        if (const std::optional<Resumo> r = loja_->LeResumo(erro))
            quadro_->Mostra(*r);
        else
            quadro_->MostraErro(erro);
    }

    void MostraSituacao()
    {
        if (vista_->Seguindo()) {
            ao_vivo_->setText("● Ao vivo: acompanhando a impressão");
            ao_vivo_->setAccessibleName("Ao vivo: acompanhando a impressão");
            ao_vivo_->setStyleSheet("QPushButton { color: #1b7a2b; font-weight: bold; }");
        } else {
            const QString t = vista_->Novos() > 0
                                  ? QString("Rolada para trás: %1 documento(s) novo(s) abaixo — ir ao fim")
                                        .arg(vista_->Novos())
                                  : QString("Rolada para trás — ir ao fim");
            ao_vivo_->setText(t);
            ao_vivo_->setAccessibleName(t);
            ao_vivo_->setStyleSheet("QPushButton { color: #a04000; font-weight: bold; }");
        }
    }

    void Procura(bool paraTras)
    {
        const QString t = busca_->text().trimmed();
        if (t.isEmpty())
            return;
        std::optional<long long> achado;
        // Up to nine digits are read as a COO. Longer numbers go to the text search.
        static const QRegularExpression numero("^\\d{1,9}$");
        const QDate dia = QDate::fromString(t, "dd/MM/yyyy");
        // Searching starts from the selection's first COO, or from the top document when nothing
        // is selected.
        const long long desde = vista_->Selecao() ? vista_->Selecao()->first : vista_->Topo();
        if (numero.match(t).hasMatch()) {
            const std::optional<Documento> d = diario_.Le(t.toLongLong());
            // Le returns the next document when the COO is missing, so the match is checked. A
            // number with no such document falls through to the text search.
            if (d && d->coo == t.toLongLong())
                achado = d->coo;
        } else if (dia.isValid()) {
            achado = diario_.BuscaDia(dia);
        }
        if (!achado)
            achado = diario_.BuscaTexto(t, desde, paraTras);
        // If the view cannot show the COO, the search is reported as finding nothing.
        if (achado && vista_->Mostra(*achado))
            statusBar()->showMessage(QString("Achado: COO %1").arg(*achado), 4000);
        else
            statusBar()->showMessage(QString("Nada achado para \"%1\".").arg(t), 4000);
    }

    void Exporta(const QString &tipo)
    {
        const auto s = vista_->Selecao();
        if (!s) {
            QMessageBox::information(this, "Exportar",
                                     "Selecione um documento (clique) ou uma faixa (Shift+clique).");
            return;
        }
        // Suggests names such as "coo-15.png" for one document or "coo-15-20.pdf" for a range.
        const QString sugestao = s->first == s->second
                                     ? QString("coo-%1.%2").arg(s->first).arg(tipo)
                                     : QString("coo-%1-%2.%3").arg(s->first).arg(s->second).arg(tipo);
        QString arquivo = QFileDialog::getSaveFileName(this, "Exportar", sugestao,
                                                       tipo == "png" ? "Imagem PNG (*.png)" : "PDF (*.pdf)");
        if (arquivo.isEmpty())
            return;
        // ExportaDocumentos chooses the format by suffix and refuses any other, so the suffix is
        // added when the name lacks it.
        if (!arquivo.endsWith("." + tipo, Qt::CaseInsensitive))
            arquivo += "." + tipo;
        QString erro;
        if (ExportaDocumentos(pasta_, s->first, s->second, arquivo, erro))
            statusBar()->showMessage("Exportado: " + arquivo, 6000);
        else
            QMessageBox::warning(this, "Exportar", erro);
    }

    QString pasta_;
    // A reference: ExecutaJanela owns the Diario, which outlives the window.
    Diario &diario_;
    Loja *loja_;
    VistaPapel *vista_;
    Quadro *quadro_;
    QLineEdit *busca_;
    QPushButton *ao_vivo_;
};

} // namespace

int ExecutaJanela(const Pedido &pedido)
{
    const QString pasta = pedido.pasta.isEmpty() ? Loja::PastaPadrao() : pedido.pasta;
    auto diario = std::make_unique<Diario>(pasta);
    QString erro;
    // Waits only when the file is missing. A file that exists but cannot be opened goes to the
    // error below.
    if (!diario->Abre(erro) && !QFileInfo::exists(pasta + "/impressora.db")) {
        // A printer whose port was never opened (the console started with --painel on a new
        // machine): the panel waits for it, saying so, instead of refusing.
        QLabel espera(
            QString("Aguardando a impressora: a porta serial ainda não foi aberta em\n%1").arg(pasta));
        espera.setWindowTitle("Painel da impressora");
        espera.setMargin(24);
        espera.setAccessibleName(espera.text());
        QTimer relogio;
        bool pronta = false;
        // Every 250 ms, once the file appears, a fresh Diario is tried. On success it replaces the
        // failed one, and closing the waiting label ends the event loop.
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            if (!QFileInfo::exists(pasta + "/impressora.db"))
                return;
            auto novo = std::make_unique<Diario>(pasta);
            QString motivo;
            if (novo->Abre(motivo)) {
                diario = std::move(novo);
                pronta = true;
                espera.close();
            }
        });
        relogio.start(250);
        espera.show();
        QApplication::exec();
        // exec also returns when the user closes the waiting window, which leaves `pronta` false
        // and exits with 0.
        if (!pronta)
            return 0; // closed while waiting
        // Clears the first attempt's error so the error branch below is skipped.
        erro.clear();
    }
    if (!erro.isEmpty()) {
        // Started from the desktop's menu, stderr is nowhere to be read: the reason is shown too.
        std::fprintf(stderr, "exemplo-vendrel-painel: %s\n", qUtf8Printable(erro));
        QMessageBox::critical(nullptr, "Painel da impressora",
                              "A fita da impressora não pode ser lida:\n" + erro);
        return 2;
    }
    Loja loja(pasta);
    QString erroLoja;
    // A Loja that fails to open does not stop the panel. The window runs without a summary and
    // shows the reason.
    const bool lojaAberta = loja.Abre(erroLoja);
    Janela janela(pasta, *diario, lojaAberta ? &loja : nullptr);
    if (!lojaAberta)
        janela.MostraErroDaLoja(erroLoja);
    janela.show();
    return QApplication::exec();
}

} // namespace painel
