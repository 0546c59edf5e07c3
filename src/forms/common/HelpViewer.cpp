/*
 * Turns help context numbers, and a few object names, into pages with anchors inside the
 * compiled-in resources. It keeps one shared viewer window, tracked through a QPointer, and reuses
 * it for each request. The viewer is closed and rebuilt when its owner changes, when its host is
 * hidden, or when a modal dialog would block it. Because the viewer deletes itself on close, the
 * pointer then goes null and the next request builds a fresh one. An unknown context number opens
 * the contents page instead.
 */
#include "forms/common/HelpViewer.h"

#include "forms/common/Icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

// The help pages live in the forms library's resources; a static library needs them registered.
static void initHelpResources()
{
    // The static local runs the lambda once, on the first call. Q_INIT_RESOURCE cannot be used
    // inside a namespace, which is why this function stands outside tandemx.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace tandemx {

namespace {

// Help context number -> page and anchor under :/help. Several numbers share a page.
const std::map<int, const char*>& pageTable()
{
    // Built on the first call. Because it is a std::map, lookups and helpContexts see the numbers
    // in ascending order.
    static const std::map<int, const char*> table{
        {0, "meldingen.html"},
        {10, "inhoud.html"},
        {28, "lid.html#groep"},
        {200, "hoofdvenster.html"},
        {202, "helpgebruik.html"},
        {217, "hoofdvenster.html#iconen"},
        {220, "bestand.html"},
        {221, "bestand.html#nieuw"},
        {222, "bestand.html#open"},
        {223, "bestand.html#bewaren"},
        {224, "bestand.html#bewarenals"},
        {225, "bestand.html#print"},
        {226, "bestand.html#adressen"},
        {227, "bestand.html#exit"},
        {228, "lid.html"},
        {230, "ledenlijst.html#bewerken"},
        {231, "ledenlijst.html#invoegen"},
        {232, "ledenlijst.html#verwijderen"},
        {233, "ledenlijst.html#zoeken"},
        {234, "ledenlijst.html#sorteren"},
        {235, "ledenlijst.html"},
        {236, "bestand.html#importeren"},
        {237, "bestand.html#exporteren"},
        {240, "schema.html"},
        {241, "schema.html#namen"},
        {242, "schema.html#paren"},
        {243, "herplannen.html"},
        {250, "overzichten.html"},
        {251, "overzichten.html#parenschema"},
        {252, "overzichten.html#baanschema"},
        {253, "overzichten.html#aantal"},
        {254, "overzichten.html#kruistabel"},
        {255, "wijzigen.html"},
        {256, "banen.html"},
        {260, "match.html"},
        {261, "match.html#nieuw"},
        {262, "match.html#open"},
        {263, "match.html#verwijder"},
        {264, "matchvenster.html"},
        {265, "invoer.html"},
        {266, "match.html#kopie"},
        {270, "opties.html"},
        {272, "opties.html#print"},
        {273, "opties.html#persoon"},
        {280, "hoofdvenster.html#beeld"},
        {290, "helpgebruik.html#menu"},
        {301, "knoppen.html#ok"},
        {303, "knoppen.html#schrap"},
        {304, "knoppen.html#turven"},
        {305, "knoppen.html#schud"},
        {306, "knoppen.html#bewaar"},
        {307, "knoppen.html#print"},
        {308, "knoppen.html#voegin"},
        {309, "knoppen.html#herstel"},
    };
    return table;
}

// Windows and commands whose number is shared with another command, or that have none.
const std::map<QString, const char*>& nameTable()
{
    // Looked up by exact object name. A name not in the table yields an empty URL.
    static const std::map<QString, const char*> table{
        {QStringLiteral("SluitBitBtn"), "knoppen.html#sluit"}, // 251 is also "&Parenschema"
        {QStringLiteral("Configuratie1"), "sleutel.html"}, // no number of its own
        {QStringLiteral("TConfigDial"), "sleutel.html"},
        {QStringLiteral("InvoerGames1"), "invoer.html"}, // the game input window's page
        {QStringLiteral("UitvoerGames1"), "overzichten.html#games"},
        {QStringLiteral("Informatie1"), "helpgebruik.html#informatie"},
        {QStringLiteral("AboutBox"), "helpgebruik.html#informatie"},
        {QStringLiteral("HelpViewer"), "helpgebruik.html"},
        {QStringLiteral("ReplanDialog"), "herplannen.html"},
        {QStringLiteral("ActivityCodeDialog"), "herplannen.html"},
    };
    return table;
}

QUrl pageUrl(const char* page)
{
    initHelpResources();
    // Any anchor in the page becomes the URL fragment. For example "bestand.html#open" gives
    // qrc:/help/bestand.html with fragment "open", which open() scrolls to.
    return QUrl(QStringLiteral("qrc:/help/") + QString::fromLatin1(page));
}

QPointer<HelpViewer>& viewerSlot()
{
    // The pointer becomes null when the viewer is deleted (WA_DeleteOnClose), so the next
    // showHelpUrl builds a new one.
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// True when w is owner or one of its windows' descendants (across window boundaries).
bool descendsFrom(const QWidget* w, const QWidget* owner)
{
    // Follows parentWidget, which crosses window boundaries because a top-level dialog's
    // parentWidget is the window that owns it.
    for (; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

} // namespace

QUrl helpUrl(int helpContext)
{
    const auto it = pageTable().find(helpContext);
    // An unknown number gives an empty QUrl rather than a fallback page.
    return it == pageTable().end() ? QUrl() : pageUrl(it->second);
}

QUrl helpUrlForName(const QString& objectName)
{
    const auto it = nameTable().find(objectName);
    return it == nameTable().end() ? QUrl() : pageUrl(it->second);
}

QUrl helpContentsUrl() { return helpUrl(10); }

QList<int> helpContexts()
{
    QList<int> list;
    // The numbers come out in ascending order, taken from the map's keys.
    for (const auto& [context, page] : pageTable())
        list.append(context);
    return list;
}

void showHelp(int helpContext, QWidget* parent)
{
    const QUrl url = helpUrl(helpContext);
    // For example, showHelp with a number missing from the table gets an empty URL here and opens
    // the contents page (context 10) instead.
    showHelpUrl(url.isEmpty() ? helpContentsUrl() : url, parent);
}

void showHelpUrl(const QUrl& url, QWidget* parent)
{
    // The viewer belongs to the window it is called from, so a modal dialog does not block it.
    QWidget* modal = QApplication::activeModalWidget();
    // The owner is chosen in this order: the explicit parent's window, else the active modal
    // dialog, else the active window.
    QWidget* owner = parent ? parent->window() : (modal ? modal : QApplication::activeWindow());
    // When help is asked for from the viewer itself, its own parent window becomes the owner, so
    // the viewer is never made its own parent.
    if (qobject_cast<HelpViewer*>(owner))
        owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    QPointer<HelpViewer>& viewer = viewerSlot();
    if (viewer) {
        QWidget* host = viewer->parentWidget();
        // Blocked means a modal dialog is open and the viewer is neither that dialog nor inside
        // it, so the dialog would take the viewer's input.
        const bool blocked = modal && modal != viewer && !descendsFrom(viewer, modal);
        const bool hostGone = host && !host->isVisible();
        // The viewer is also replaced when its host is hidden, or when a different owner is asking
        // that does not lie inside the host.
        if (blocked || hostGone || (host != owner && owner && !descendsFrom(owner, host))) {
            viewer->close();
            // Deleting now, rather than waiting for the deferred delete that close starts, nulls
            // the QPointer at once so the next step creates a new viewer.
            delete viewer.data();
        }
    }
    if (!viewer)
        viewer = new HelpViewer(owner);
    // The page is loaded before show, raise and activateWindow bring the viewer to the front.
    viewer->open(url);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

HelpViewer* HelpViewer::current() { return viewerSlot().data(); }

// Qt::Window makes the dialog a top-level window of its own, even though it has a parent.
HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    // Deleting on close is what clears viewerSlot, so a closed viewer is never reused.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help - Tennis Programma TandemX"));
    setWindowIcon(appIcon());
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Creates each tool button with its name, text, tip and standard style icon, and appends it to
    // the top bar in call order.
    auto tool = [&](const char* name, const QString& text, const QString& tip, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    back_ =
        tool("TerugBtn", QStringLiteral("&Terug"), QStringLiteral("Vorige pagina (Alt+Links)"), QStyle::SP_ArrowBack);
    forward_ = tool("VooruitBtn", QStringLiteral("&Vooruit"), QStringLiteral("Volgende pagina (Alt+Rechts)"),
                    QStyle::SP_ArrowForward);
    QToolButton* home =
        tool("InhoudBtn", QStringLiteral("&Inhoud"), QStringLiteral("Inhoud van de help"), QStyle::SP_DirHomeIcon);
    bar->addStretch();
    layout->addLayout(bar);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Internal links are followed inside the browser. External links are not opened
    // (setOpenExternalLinks is false).
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDefaultStyleSheet(
        QStringLiteral("h1 { color: #1f6b3a; } h2 { color: #1f6b3a; } h3 { color: #8a3d1c; }"
                       "td, th { padding: 2px 6px; } th { background: #e4efe6; }"
                       ".key { font-weight: bold; }"));
    layout->addWidget(browser_, 1);

    auto* close = new QPushButton(QStringLiteral("&Sluit"), this);
    close->setObjectName(QStringLiteral("SluitHelpBtn"));
    close->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Both stay disabled until the browser reports history through backwardAvailable and
    // forwardAvailable.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { browser_->setSource(helpContentsUrl()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    // The title follows the loaded page's document title. A page without one falls back to the
    // plain program title.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help - Tennis Programma TandemX")
                                       : QStringLiteral("Help - ") + title);
    });
    resize(660, 560);
}

void HelpViewer::open(const QUrl& url)
{
    // Asking for the page that is already shown reloads it first, then setSource and the anchor
    // scroll below still run.
    if (browser_->source() == url)
        browser_->reload();
    browser_->setSource(url);
    // An explicit scroll to the fragment places the requested anchor in view, including on the
    // reloaded page.
    if (!url.fragment().isEmpty())
        browser_->scrollToAnchor(url.fragment());
}

QUrl HelpViewer::source() const { return browser_->source(); }

} // namespace tandemx
