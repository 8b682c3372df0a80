/*
 * Serves the program's HTML help topics, which are compiled in as resources, in one help window
 * that is created on first use, and gives controls "What's this?" popups. AddWhatsThis stores a
 * control's text, help context and popup width on the control itself, installs one shared event
 * filter and adds a one-item context menu. The menu, Shift+F1 and the what's-this mode all end in
 * ShowWhatsThis, which builds a TWhatsThisPopup from those stored values. A click on the popup, or
 * F1, closes it and opens the topic. Two QPointer globals track the help window and the open
 * popup, and they become null when those objects are destroyed.
 */
#include "app/help_window.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTimer>
#include <QWhatsThis>

#include "app/app_helpers.h"

// The topics are compiled into the program; a static library needs its resource
// registered by name before first use.
static bool RegisterHelpResource() {
  Q_INIT_RESOURCE(help);
  return true;
}
// The function-local static runs the registration on the first call only, so the window's
// constructor and TopicUrl can both call this without registering the resource twice.
static void InitHelpResource() {
  static const bool registered = RegisterHelpResource();
  (void)registered;
}

namespace {
// QPointer clears itself when its object is deleted. A popup deletes itself on close
// (WA_DeleteOnClose), so g_popup is null whenever no popup exists.
QPointer<THelpWindow> g_helpWindow;
QPointer<TWhatsThisPopup> g_popup;

const char* const kContextProperty = "quilletHelpContext";
const char* const kWidthProperty = "quilletHelpWidth";
const char* const kMenuName = "WhatsThisMenu";

// Context 2016 gives ":/help/2016.html"; TopicUrl prefixes "qrc" to this same path to make
// "qrc:/help/2016.html".
QString TopicPath(int context) { return QStringLiteral(":/help/%1.html").arg(context); }

// Answers the what's-this mode and Shift+F1 on controls that have help.
class TWhatsThisFilter : public QObject {
 public:
  using QObject::QObject;
  // Returning true consumes the event so that Qt's own handling never sees it; false lets every
  // other event reach the control unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control) return false;
    // Qt sends QueryWhatsThis while the mode hovers a widget, and accepting it marks the control
    // as one that has help.
    if (event->type() == QEvent::QueryWhatsThis) {
      event->accept();
      return true;
    }
    // This arrives from the mode's click or from Shift+F1. Consuming it keeps Qt from showing the
    // plain whatsThis text, so the popup built below is shown in its place.
    if (event->type() == QEvent::WhatsThis) {
      ShowWhatsThis(control, static_cast<QHelpEvent*>(event)->globalPos());
      return true;
    }
    return false;
  }
};

TWhatsThisFilter& WhatsThisFilter() {
  // One filter is shared by every control. It is created on first use and parented to the
  // application, which destroys it.
  static auto* filter = new TWhatsThisFilter(qApp);
  return *filter;
}
}  // namespace

// A parentless Qt::Window makes the help its own top-level window, independent of whichever window
// asked for it.
THelpWindow::THelpWindow() : QWidget(nullptr, Qt::Window) {
  InitHelpResource();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Quillet Help"));
  auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  connect(contents, &QPushButton::clicked, this, &THelpWindow::ShowContents);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  // backwardAvailable and forwardAvailable fire only when availability changes, so the buttons
  // start disabled to match the browser's empty history.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Quillet Help") : QStringLiteral("Quillet Help - ") + title);
  });

  auto* bar = new QHBoxLayout;
  bar->addWidget(contents);
  bar->addWidget(back);
  bar->addWidget(forward);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_);
  resize(560, 480);
}

THelpWindow& THelpWindow::Instance() {
  // If the window was destroyed, the QPointer is null again and a fresh window is built.
  if (!g_helpWindow) g_helpWindow = new THelpWindow;
  return *g_helpWindow;
}

THelpWindow* THelpWindow::Existing() { return g_helpWindow; }

QUrl THelpWindow::TopicUrl(int context) {
  InitHelpResource();
  // The check runs against the ":/" path, which QFile can read. The URL uses the "qrc" scheme,
  // which QTextBrowser resolves to the same resource. A number without a file gives an empty URL,
  // and ShowTopic turns that into the contents.
  return QFile::exists(TopicPath(context)) ? QUrl(QStringLiteral("qrc") + TopicPath(context)) : QUrl();
}

QUrl THelpWindow::ContentsUrl() { return QUrl(QStringLiteral("qrc:/help/contents.html")); }

QUrl THelpWindow::CurrentUrl() const { return browser_->source(); }

void THelpWindow::ShowTopic(int context) {
  const QUrl url = TopicUrl(context);
  Open(url.isEmpty() ? ContentsUrl() : url);
}

void THelpWindow::ShowContents() { Open(ContentsUrl()); }

void THelpWindow::Open(const QUrl& url) {
  // Reloading the same address is skipped, which leaves the history and the scroll position as
  // they were.
  if (browser_->source() != url) browser_->setSource(url);
  // Placement happens only when the window is hidden, so a help window the user has moved stays
  // where it is.
  if (!isVisible()) PlaceOnScreen();
  show();
  // show() and raise() alone leave a minimized window minimized, so the minimized flag is cleared
  // by hand.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

void THelpWindow::PlaceOnScreen() {
  // Over the main window like the dialogs, but wholly on the screen: without a
  // window manager nothing else would move it there.
  CenterOnMainWindow(*this);
  QScreen* screen = MainWindow() ? MainWindow()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = frameGeometry();
  // The window is clamped into the available area. Example: area left 0, right 1919, frame width
  // 600 at left 1500 gives min(1500, 1920-600=1320) = 1320 and then max(0, 1320) = 1320. A frame
  // wider than the area ends at the area's left edge.
  const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  move(x, y);
}

TWhatsThisPopup::TWhatsThisPopup(const QString& text, int helpContext, int maxTextWidth, QWidget* parent)
    : QFrame(parent, Qt::Popup), helpContext_(helpContext) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("WhatsThisPopup"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("WhatsThisText"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setText(text);
  label->setMaximumWidth(maxTextWidth);
  auto* more = new QLabel(QString::fromLatin1(kMoreText), this);
  more->setObjectName(QStringLiteral("WhatsThisMore"));
  QFont underlined = more->font();
  underlined.setUnderline(true);
  more->setFont(underlined);
  QPalette link = more->palette();
  link.setColor(QPalette::WindowText, Qt::blue);
  more->setPalette(link);
  more->setCursor(Qt::PointingHandCursor);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(label);
  layout->addWidget(more);
  // The newest popup becomes the current one. ShowWhatsThis closes any earlier popup before it
  // creates one.
  g_popup = this;
}

TWhatsThisPopup* TWhatsThisPopup::Current() { return g_popup; }

void TWhatsThisPopup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    OpenTopic();
    return;
  }
  QFrame::keyPressEvent(event);  // Escape closes
}

void TWhatsThisPopup::mousePressEvent(QMouseEvent* event) {
  // A Qt::Popup also gets the click that lands outside it. Only a click inside it opens the topic.
  if (rect().contains(event->position().toPoint())) {
    OpenTopic();
    return;
  }
  QFrame::mousePressEvent(event);  // a click elsewhere closes
}

void TWhatsThisPopup::OpenTopic() {
  const int context = helpContext_;
  // The context is copied before close() because close() schedules the popup's deletion. Zero or a
  // negative context just closes the popup.
  close();
  if (context > 0) ShowHelpTopic(context);
}

void AddWhatsThis(QWidget* control, const QString& text, int helpContext, int maxTextWidth) {
  control->setWhatsThis(text);
  control->setProperty(kContextProperty, helpContext);
  control->setProperty(kWidthProperty, maxTextWidth);
  control->installEventFilter(&WhatsThisFilter());
  // Repeat calls update the text and properties but find the existing menu, so the control never
  // gets a second menu or duplicate connections.
  if (control->findChild<QMenu*>(QLatin1String(kMenuName), Qt::FindDirectChildrenOnly)) return;
  auto* menu = new QMenu(control);
  menu->setObjectName(QLatin1String(kMenuName));
  QAction* item = menu->addAction(QStringLiteral("What's this?"));
  // menu->pos() is the global point where the menu popped up, so the popup appears where the
  // right-click was.
  QObject::connect(item, &QAction::triggered, control, [control, menu] { ShowWhatsThis(control, menu->pos()); });
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                   [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
}

void ShowWhatsThis(QWidget* control, const QPoint& globalPos) {
  // Only one popup is shown at a time.
  if (g_popup) g_popup->close();
  const int context = control->property(kContextProperty).toInt();
  // Controls that never went through AddWhatsThis have no width property and get 300 pixels.
  const int width = control->property(kWidthProperty).isValid() ? control->property(kWidthProperty).toInt() : 300;
  auto* popup = new TWhatsThisPopup(control->whatsThis(), context, width, control);
  // adjustSize gives the popup its real width and height, which the clamping below needs.
  popup->adjustSize();
  QPoint at = globalPos;
  if (QScreen* screen = control->screen()) {
    const QRect area = screen->availableGeometry();
    // The popup is kept inside the screen's available area. Example: area 0..1919, popup width
    // 250, click at x=1800 gives qBound(0, 1800, 1669) = 1669. qMax stops the upper bound from
    // dropping below the left edge when the popup is wider than the area.
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup->width())));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - popup->height())));
  }
  popup->move(at);
  popup->show();
  // The popup answers the what's-this mode's click; Qt leaves the mode on its own
  // only for its own popup, so without this every later click explained again.
  // Left once the click is over: the mode is still handling it.
  if (QWhatsThis::inWhatsThisMode())
    QTimer::singleShot(0, [] {
      // The mode is checked again because it may already have ended by the time the queued call
      // runs.
      if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
    });
}

void StartWhatsThisMode() { QWhatsThis::enterWhatsThisMode(); }

QAbstractButton* CreateWhatsThisButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("MouseHelpButton"));
  button->setText(QStringLiteral("?"));
  button->setToolTip(QStringLiteral("What's this?"));
  QObject::connect(button, &QToolButton::clicked, [] { StartWhatsThisMode(); });
  return button;
}
