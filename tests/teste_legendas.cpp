// Captions that fit: the windows are laid out for 8-point "MS Sans Serif", which the
// program maps to a packaged font of the same widths. With it, in every window, no
// label, check box, radio button, group title, button or menu caption is wider than
// its control at the coordinates the layouts give.
#include "Fontes.h"
#include "Inicio.h"
#include "LinhasMenu.h"
#include "Operacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace {

// The widest line of `texto` in the control's font. Trailing blanks do not count:
// cutting them cuts nothing that shows.
int Largura(const QWidget *w, const QString &texto)
{
    int maior = 0;
    const QFontMetrics fm(w->font());
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        while (linha.endsWith(QLatin1Char(' ')))
            linha.chop(1);
        maior = std::max(maior, fm.horizontalAdvance(linha));
    }
    return maior;
}

// Each caption of `w` that its control cuts: "name: caption (needs N px, has M)";
// `medidas` counts the captions measured.
QStringList Cortadas(QWidget &janela, int &medidas)
{
    QStringList cortadas;
    auto nota = [&cortadas, &medidas](const QObject *o, const QString &texto, int precisa, int tem) {
        ++medidas;
        if (precisa > tem)
            cortadas << QStringLiteral("%1: \"%2\" (%3 px, has %4)")
                            .arg(o->objectName(), texto)
                            .arg(precisa)
                            .arg(tem);
    };
    QStyle *estilo = janela.style();

    for (QLabel *l : janela.findChildren<QLabel *>()) {
        if (!l->isVisibleTo(&janela) || l->text().isEmpty())
            continue;
        const QString texto = TextoMostrado(l);
        QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // A framed label without an indent of its own indents its text by half an 'x'.
        const int recuo = l->indent() >= 0      ? l->indent()
                          : l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                                : 0;
        area.adjust(recuo, 0, 0, 0);
        if (l->wordWrap()) {
            const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                                          Qt::TextWordWrap | int(l->alignment()), texto);
            nota(l, texto, r.width(), area.width());
            nota(l, texto + QStringLiteral(" (height)"), r.height(), area.height());
        } else {
            nota(l, texto, Largura(l, texto), area.width());
        }
    }

    for (QAbstractButton *b : janela.findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(&janela) || b->text().isEmpty())
            continue;
        const QString texto = SemMnemonico(b->text());
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            // The indicator, its gap and the text, as the style lays them out.
            nota(b, texto, b->sizeHint().width(), b->width());
        } else if (auto *p = qobject_cast<QPushButton *>(b)) {
            QStyleOptionButton o;
            o.initFrom(p);
            o.text = p->text();
            o.icon = p->icon();
            o.iconSize = p->iconSize();
            if (p->isDefault())
                o.features |= QStyleOptionButton::DefaultButton;
            const QRect conteudo = estilo->subElementRect(QStyle::SE_PushButtonContents, &o, p);
            const int icone = p->icon().isNull() ? 0 : p->iconSize().width() + 4;
            nota(p, texto, Largura(p, texto) + icone, conteudo.width());
        }
    }

    for (QGroupBox *g : janela.findChildren<QGroupBox *>()) {
        if (!g->isVisibleTo(&janela) || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.lineWidth = 1;
        o.textAlignment = g->alignment();
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isFlat())
            o.features |= QStyleOptionFrame::Flat;
        const QRect titulo = estilo->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const QString texto = SemMnemonico(g->title());
        // The title starts where the style puts it and must end inside the frame.
        nota(g, texto, titulo.left() + Largura(g, texto), g->width());
    }

    // Menu bars: each caption whole and inside its bar (none pushed to the overflow).
    for (QMenuBar *m : janela.findChildren<QMenuBar *>()) {
        if (!m->isVisibleTo(&janela))
            continue;
        for (QAction *a : m->actions()) {
            const QRect r = m->actionGeometry(a);
            const QString texto = SemMnemonico(a->text());
            nota(m, texto, Largura(m, texto), r.width());
            nota(m, texto + QStringLiteral(" (right edge)"), r.right() + 1, m->width());
        }
    }
    // The menus: every entry's caption within its row.
    // (Each is measured at the size it takes when it opens.)
    for (QMenu *m : janela.findChildren<QMenu *>()) {
        m->ensurePolished();
        m->adjustSize();
        for (QAction *a : m->actions()) {
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            const QString texto = SemMnemonico(a->text());
            nota(m, texto, Largura(m, texto), m->actionGeometry(a).width());
        }
    }
    return cortadas;
}

class Legendas : public Console {
protected:
    // The program's start-up settings, font included, before the first window.
    static void SetUpTestSuite() { ConfiguraAplicacao(); }
};

// The font the windows get is the mapped one: without its package the test fails,
// since the scripts and the Debian package install it.
TEST_F(Legendas, FonteDasJanelasInstalada)
{
    const QFontInfo f(QApplication::font());
    EXPECT_EQ(QApplication::font().family(), S("MS Sans Serif"));
    EXPECT_EQ(f.family(), FonteDasJanelas) << "is the font package installed? (scripts/deps.sh)";
    EXPECT_EQ(QFontInfo(janela->font()).family(), FonteDasJanelas);
}

// Every window, each shown once: no caption wider than its control.
TEST_F(Legendas, CabemEmTodaJanela)
{
    // Captions that are cut on purpose, each with its reason: none.
    const QStringList excecoes = {};
    QStringList cortadas;
    int medidas = 0;
    janela->show();
    for (const QString &c : Cortadas(*janela, medidas))
        cortadas << S("FormPrincipal/") + c;
    const int janelas = cadaJanela([&](QWidget &w) {
        for (const QString &c : Cortadas(w, medidas))
            cortadas << w.metaObject()->className() + QStringLiteral("/") + c;
    });
    EXPECT_EQ(janelas + 1, 46); // and the main window
    EXPECT_GT(medidas, 500) << "the windows' captions were not reached";
    for (const QString &e : excecoes)
        cortadas.removeAll(e);
    EXPECT_EQ(cortadas, QStringList()) << cortadas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
