// The controls window: loading, storing, the change handlers and the two buttons.
#include "app/ControlsWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>

#include "app/ColorSwatch.h"
#include "app/ControlBindings.h"
#include "app/ControlRules.h"
#include "app/ControlText.h"
#include "app/ControlTips.h"
#include "app/FramePlacement.h"
#include "app/GroupFrameStyle.h"
#include "app/ImageControls.h"
#include "app/MainWindow.h"
#include "app/MotifControls.h"
#include "app/PairProblemNote.h"
#include "app/RadioGroup.h"
#include "app/RendererRules.h"
#include "app/TessellationWindow.h"
#include "app/UpDown.h"
#include "graphics/QtColor.h"
#include "platform/dialogs/ColorDialog.h"
#include "platform/dialogs/WindowType.h"
#include "tiling/SnubCoefficients.h"
#include "ui_ControlsWindow.h"

namespace velquora {
namespace {

// Distance of the window from the main window's right edge and top.
constexpr int kPlacementMargin = 40;
// The controls' font height in pixels.
constexpr int kFontPixelSize = 11;
// The enumeration's bound on generations, written by every store.
constexpr int kMaxGenerations = 1000;

}  // namespace

ControlsWindow::ControlsWindow(MainWindow* mainWindow)
    : QWidget(mainWindow,
              // A tool window of the main window: transient for it, so kept above it
              // and no other program's windows.
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::ControlsWindow>()),
      mainWindow_(mainWindow) {
  QFont small = font();
  small.setPixelSize(kFontPixelSize);
  setFont(small);
  ui_->setupUi(this);
  ShowControlTips(*this);
  setFixedSize(size());
  for (const ControlBinding& binding : ControlBindings()) {
    QWidget* control = findChild<QWidget*>(QLatin1String(binding.control));
    // A control renamed in the .ui and not in the table.
    Q_ASSERT(control != nullptr);
    boundControls_.push_back(control);
  }
  new ImageControls(*this, ui_->facesPage);
  // Made after the controls, so that it outlives them (children go in order).
  auto* groupLook = new GroupFrameStyle;
  groupLook->setParent(this);
  for (QGroupBox* group : findChildren<QGroupBox*>()) group->setStyle(groupLook);

  pairNote_ =
      new PairProblemNote(ui_->basicPage, ui_->pEdit->geometry().united(ui_->qArrows->geometry()));
  ui_->pArrows->setAssociate(ui_->pEdit);
  ui_->qArrows->setAssociate(ui_->qEdit);
  ui_->maxVerticesArrows->setAssociate(ui_->maxVerticesEdit);
  ui_->lineWidthArrows->setAssociate(ui_->lineWidthEdit);
  for (QLineEdit* box : {ui_->coefficient0Edit, ui_->coefficient1Edit, ui_->coefficient2Edit}) {
    QPalette face = box->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    box->setPalette(face);
  }

  connect(ui_->pEdit, &QLineEdit::textChanged, this, &ControlsWindow::pEdited);
  connect(ui_->qEdit, &QLineEdit::textChanged, this, &ControlsWindow::qEdited);
  connect(ui_->maxVerticesEdit, &QLineEdit::textChanged, this, &ControlsWindow::maxVerticesEdited);
  connect(ui_->lineWidthEdit, &QLineEdit::textChanged, this, &ControlsWindow::lineWidthEdited);
  // A selection made by code is no user change: activated, not currentIndexChanged.
  connect(ui_->driverCombo, &QComboBox::activated, this, &ControlsWindow::settingChanged);
  connect(ui_->truncationCombo, &QComboBox::activated, this, &ControlsWindow::settingChanged);
  connect(ui_->modelCombo, &QComboBox::activated, this, &ControlsWindow::settingChanged);
  for (QCheckBox* box :
       {ui_->antialiasCheck, ui_->primalCheck, ui_->dualCheck, ui_->snubCheck, ui_->boundaryCheck,
        ui_->labelVerticesCheck, ui_->labelSegmentsCheck, ui_->jitterCheck, ui_->alternateDrawCheck,
        ui_->gridCheck, ui_->schwarzTriangleCheck, ui_->fadeCheck, ui_->midpointSplitCheck,
        ui_->isoscelesMeshCheck, ui_->whiteOverlayCheck}) {
    connect(box, &QCheckBox::toggled, this, &ControlsWindow::settingChanged);
  }
  for (RadioGroup* group : {ui_->qualityGroup, ui_->snubParityGroup, ui_->fillGroup}) {
    connect(group, &RadioGroup::clicked, this, &ControlsWindow::settingChanged);
  }
  for (ColorSwatch* swatch : {ui_->primalSwatch, ui_->dualSwatch, ui_->snubSwatch,
                              ui_->boundarySwatch, ui_->backgroundSwatch, ui_->vertexFacesSwatch,
                              ui_->edgeFacesSwatch, ui_->centreFacesSwatch, ui_->snubFacesSwatch}) {
    connect(swatch, &ColorSwatch::activated, this, [this, swatch] { chooseColor(swatch); });
  }
  connect(ui_->rendererGroup, &RadioGroup::clicked, this, &ControlsWindow::settingChanged);
  connect(ui_->resetOrientationButton, &QPushButton::clicked, this,
          &ControlsWindow::resetOrientation);
  connect(ui_->makeSnubUniformButton, &QPushButton::clicked, this,
          &ControlsWindow::makeSnubUniform);
  motifControls_ = new MotifControls(ui_->facesPage, mainWindow_);
  connect(motifControls_, &MotifControls::clearRequested, this, [this] {
    if (boundWindow_) boundWindow_->clearMotif();
  });

  // Never the window that keeps the application running.
  setAttribute(Qt::WA_QuitOnClose, false);
  if (mainWindow_) {
    move(mainWindow_->width() - width() - kPlacementMargin, mainWindow_->y() + kPlacementMargin);
    // Where the last run left it, if it did.
    RestoreControlsPlacement(*this);
    mainWindow_->setControls(this);
    // The main window's native window must exist for this one to become its
    // transient (kept above it and with it by the window manager).
    mainWindow_->winId();
  }
  ui_->driverCombo->setCurrentIndex(0);
  ui_->truncationCombo->setCurrentIndex(0);
  ui_->modelCombo->setCurrentIndex(0);
  // No minimise or maximise: the user is never left without controls.
  DeclareToolbarWindow(*this);
  show();
}

void ControlsWindow::setWanted(bool wanted) {
  const bool changed = wanted != wanted_;
  wanted_ = wanted;
  if (wanted) {
    showAgain();
  } else {
    hide();
  }
  if (changed) emit wantedChanged(wanted);
}

void ControlsWindow::showAgain() {
  if (!wanted_) return;
  if (isVisible() && !isMinimized()) return;
  showNormal();
  raise();
}

ControlsWindow::~ControlsWindow() {
  if (mainWindow_ && mainWindow_->controls() == this) mainWindow_->setControls(nullptr);
}

void ControlsWindow::showSettingsOf(TessellationWindow* window) {
  boundWindow_ = nullptr;
  if (!window) return;
  const std::span<const ControlBinding> bindings = ControlBindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    bindings[i].load(*boundControls_[i], window->scene());
  }
  if (auto* image = findChild<ImageControls*>()) image->showScene(window->scene());
  boundWindow_ = window;
  ShowRendererRules(*this, window->scene().renderer);
  showPairProblem();
}

void ControlsWindow::showPairProblem() {
  pairNote_->showFor(IntegerValueOfText(ui_->pEdit->text()), IntegerValueOfText(ui_->qEdit->text()),
                     mainWindow_ ? mainWindow_->statusBar() : nullptr);
}

void ControlsWindow::showRestoredScene(TessellationWindow* window) {
  showSettingsOf(window);
  if (window) writeCoefficients(window->scene().coefficients);
}

void ControlsWindow::applyTo(TessellationWindow* window) {
  if (!window) return;
  Scene stored = window->scene();
  const std::span<const ControlBinding> bindings = ControlBindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].store(*boundControls_[i], stored);
  stored.drawSettings.maxGenerations = kMaxGenerations;
  window->setSettings(stored);
  ShowRendererRules(*this, stored.renderer);
  // The back-end goes first: switching to OpenGL puts the other windows back on the
  // software one and redraws them.
  window->setDriver(stored.driver);
  if (ui_->truncationCombo->currentIndex() != -1)
    window->setTruncation(ui_->truncationCombo->currentIndex());
  writeCoefficients(window->scene().coefficients);
  window->setAntialias(stored.antialias);
  showStoredValues(*window);
}

void ControlsWindow::showStoredValues(const TessellationWindow& window) {
  // The handlers fired by these assignments must store nothing.
  TessellationWindow* const bound = boundWindow_;
  boundWindow_ = nullptr;
  const std::span<const ControlBinding> bindings = ControlBindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    if (bindings[i].showStored) bindings[i].showStored(*boundControls_[i], window.scene());
  }
  boundWindow_ = bound;
}

void ControlsWindow::unbind(TessellationWindow* window) {
  if (boundWindow_ == window) boundWindow_ = nullptr;
}

void ControlsWindow::showCustomCoefficients(const std::array<double, 3>& coefficients) {
  if (ui_->truncationCombo->currentIndex() != -1) ui_->truncationCombo->setCurrentIndex(-1);
  writeCoefficients(coefficients);
}

void ControlsWindow::writeCoefficients(const std::array<double, 3>& coefficients) {
  QLineEdit* boxes[3] = {ui_->coefficient0Edit, ui_->coefficient1Edit, ui_->coefficient2Edit};
  for (int i = 0; i < 3; ++i) {
    boxes[i]->setText(CoefficientText(coefficients[i]));
    // setText leaves the cursor at the end, which scrolls the leading digits and any
    // sign out of the narrow box.
    boxes[i]->setCursorPosition(0);
  }
}

void ControlsWindow::applyAndRedraw(const QString& step) {
  TessellationWindow* window = boundWindow_;
  const Scene before = window->drawnScene();
  applyTo(window);
  window->redraw();
  window->recordChange(before, step);
}

void ControlsWindow::pEdited() {
  showPairProblem();
  if (!boundWindow_) return;
  if (AcceptsP(IntegerValueOfText(ui_->pEdit->text()), boundWindow_->scene().q))
    applyAndRedraw(QStringLiteral("Change of p"));
}

void ControlsWindow::qEdited() {
  showPairProblem();
  if (!boundWindow_) return;
  if (AcceptsQ(boundWindow_->scene().p, IntegerValueOfText(ui_->qEdit->text())))
    applyAndRedraw(QStringLiteral("Change of q"));
}

void ControlsWindow::maxVerticesEdited() {
  if (!boundWindow_) return;
  if (AcceptsMaxVertices(IntegerValueOfText(ui_->maxVerticesEdit->text())))
    applyAndRedraw(QStringLiteral("Change of Max Vertices"));
}

void ControlsWindow::lineWidthEdited() {
  if (!boundWindow_) return;
  if (AcceptsLineThickness(IntegerValueOfText(ui_->lineWidthEdit->text())))
    applyAndRedraw(QStringLiteral("Change of Line Width"));
}

void ControlsWindow::settingChanged() {
  if (!boundWindow_) return;
  applyAndRedraw(QStringLiteral("Change of Settings"));
}

void ControlsWindow::chooseColor(ColorSwatch* swatch) {
  const std::optional<QColor> chosen = AskColor({this, swatch->brushColor()});
  if (!chosen) return;
  swatch->setBrushColor(*chosen);
  if (boundWindow_) applyAndRedraw(QStringLiteral("Change of Colour"));
}

void ControlsWindow::resetOrientation() {
  if (!boundWindow_) return;
  const Scene before = boundWindow_->drawnScene();
  boundWindow_->resetOrientation();
  boundWindow_->redraw();
  boundWindow_->recordChange(before, QStringLiteral("Reset Orientation"));
}

void ControlsWindow::makeSnubUniform() {
  if (!boundWindow_) return;
  const Scene before = boundWindow_->drawnScene();
  MakeSnubUniform(*boundWindow_);
  boundWindow_->redraw();
  boundWindow_->recordChange(before, QStringLiteral("Make Snub Uniform"));
}

void ControlsWindow::closeEvent(QCloseEvent* event) {
  // The user's close (the window system's request is spontaneous) only hides the
  // controls until View > Show Controls; the application closes them when it quits,
  // and must not be refused.
  if (event->spontaneous()) {
    event->ignore();
    setWanted(false);
    return;
  }
  event->accept();
}

void MakeSnubUniform(TessellationWindow& window) {
  // The coefficients belong to the tiling: solved in its own frame, not under the view.
  const std::optional<std::array<double, 3>> solved =
      UniformSnubCoefficients(window.scene().p, window.scene().q);
  if (!solved) return;
  window.setCustomCoefficients(*solved);
  if (window.controls()) window.controls()->showCustomCoefficients(window.scene().coefficients);
}

}  // namespace velquora
