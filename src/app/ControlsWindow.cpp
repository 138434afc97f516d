// The controls window: loading, storing, the change handlers and the two buttons.
#include "app/ControlsWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>

#include "app/ColorSwatch.h"
#include "app/ControlRules.h"
#include "app/ControlText.h"
#include "app/FramePlacement.h"
#include "app/GroupFrameStyle.h"
#include "app/MainWindow.h"
#include "app/RadioGroup.h"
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
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::ControlsWindow>()),
      mainWindow_(mainWindow) {
  QFont small = font();
  small.setPixelSize(kFontPixelSize);
  setFont(small);
  ui_->setupUi(this);
  setFixedSize(size());
  // Made after the controls, so that it outlives them (children go in order).
  auto* groupLook = new GroupFrameStyle;
  groupLook->setParent(this);
  for (QGroupBox* group : findChildren<QGroupBox*>()) group->setStyle(groupLook);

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
  for (QCheckBox* box :
       {ui_->antialiasCheck, ui_->primalCheck, ui_->dualCheck, ui_->snubCheck, ui_->boundaryCheck,
        ui_->labelVerticesCheck, ui_->labelSegmentsCheck, ui_->jitterCheck, ui_->alternateDrawCheck,
        ui_->gridCheck, ui_->schwarzTriangleCheck, ui_->fadeCheck, ui_->midpointSplitCheck,
        ui_->isoscelesMeshCheck, ui_->whiteOverlayCheck}) {
    connect(box, &QCheckBox::toggled, this, &ControlsWindow::settingChanged);
  }
  for (RadioGroup* group :
       {ui_->modelGroup, ui_->qualityGroup, ui_->snubParityGroup, ui_->fillGroup}) {
    connect(group, &RadioGroup::clicked, this, &ControlsWindow::settingChanged);
  }
  for (ColorSwatch* swatch : {ui_->primalSwatch, ui_->dualSwatch, ui_->snubSwatch,
                              ui_->boundarySwatch, ui_->backgroundSwatch, ui_->vertexFacesSwatch,
                              ui_->edgeFacesSwatch, ui_->centreFacesSwatch, ui_->snubFacesSwatch}) {
    connect(swatch, &ColorSwatch::mousePressed, this, [this, swatch] { chooseColor(swatch); });
  }
  connect(ui_->resetOrientationButton, &QPushButton::clicked, this,
          &ControlsWindow::resetOrientation);
  connect(ui_->makeSnubUniformButton, &QPushButton::clicked, this,
          &ControlsWindow::makeSnubUniform);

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
  // No minimise or maximise: the user is never left without controls.
  DeclareToolbarWindow(*this);
  show();
}

void ControlsWindow::showAgain() {
  if (isVisible() && !isMinimized()) return;
  showNormal();
  raise();
}

ControlsWindow::~ControlsWindow() {
  if (mainWindow_ && mainWindow_->controls() == this) mainWindow_->setControls(nullptr);
}

void ControlsWindow::showSettingsOf(TessellationWindow* window) {
  boundWindow = nullptr;
  if (!window) return;
  const DrawSettings& s = window->drawSettings;
  ui_->pEdit->setText(QString::number(window->p));
  ui_->qEdit->setText(QString::number(window->q));
  ui_->maxVerticesEdit->setText(QString::number(s.maxVertices));
  ui_->primalSwatch->setBrushColor(ToQColor(s.primalColor));
  ui_->dualSwatch->setBrushColor(ToQColor(s.dualColor));
  ui_->snubSwatch->setBrushColor(ToQColor(s.snubColor));
  ui_->boundarySwatch->setBrushColor(ToQColor(s.boundaryColor));
  ui_->backgroundSwatch->setBrushColor(ToQColor(s.backgroundColor));
  ui_->primalCheck->setChecked(s.enablePrimal);
  ui_->dualCheck->setChecked(s.enableDual);
  ui_->snubCheck->setChecked(s.enableSnub);
  ui_->boundaryCheck->setChecked(s.enableBoundary);
  ui_->labelVerticesCheck->setChecked(s.labelVertices);
  ui_->labelSegmentsCheck->setChecked(s.labelAllSegments);
  ui_->modelGroup->setItemIndex(s.model);
  ui_->qualityGroup->setItemIndex(s.highQuality ? 1 : 0);
  ui_->snubParityGroup->setItemIndex(s.snubParity);
  ui_->jitterCheck->setChecked(s.randomJitter);
  ui_->alternateDrawCheck->setChecked(s.alternateDraw);
  ui_->gridCheck->setChecked(s.drawGrid);
  ui_->schwarzTriangleCheck->setChecked(s.drawSchwarzPolygon);
  ui_->fadeCheck->setChecked(s.fadeOutColors);
  ui_->midpointSplitCheck->setChecked(s.experimental1);
  ui_->isoscelesMeshCheck->setChecked(s.experimental2);
  ui_->whiteOverlayCheck->setChecked(s.experimental3);
  ui_->fillGroup->setItemIndex(s.fillMode);
  ui_->vertexFacesSwatch->setBrushColor(ToQColor(s.vertexFaceColor));
  ui_->edgeFacesSwatch->setBrushColor(ToQColor(s.edgeFaceColor));
  ui_->centreFacesSwatch->setBrushColor(ToQColor(s.centreFaceColor));
  ui_->snubFacesSwatch->setBrushColor(ToQColor(s.snubFaceColor));
  ui_->driverCombo->setCurrentIndex(window->driver);
  ui_->antialiasCheck->setChecked(window->antialias);
  ui_->lineWidthEdit->setText(QString::number(window->lineThickness));
  ui_->truncationCombo->setCurrentIndex(window->truncationIndex);
  boundWindow = window;
}

void ControlsWindow::applyTo(TessellationWindow* window) {
  if (!window) return;
  DrawSettings& s = window->drawSettings;
  window->p = StoredP(IntegerValueOfText(ui_->pEdit->text()));
  window->q = StoredQ(IntegerValueOfText(ui_->qEdit->text()));
  s.maxGenerations = kMaxGenerations;
  s.maxVertices = StoredMaxVertices(IntegerValueOfText(ui_->maxVerticesEdit->text()));
  s.primalColor = ToColor(ui_->primalSwatch->brushColor());
  s.dualColor = ToColor(ui_->dualSwatch->brushColor());
  s.snubColor = ToColor(ui_->snubSwatch->brushColor());
  s.boundaryColor = ToColor(ui_->boundarySwatch->brushColor());
  s.backgroundColor = ToColor(ui_->backgroundSwatch->brushColor());
  s.model = ui_->modelGroup->itemIndex();
  s.highQuality = ui_->qualityGroup->itemIndex() != 0;
  s.snubParity = ui_->snubParityGroup->itemIndex();
  s.enablePrimal = ui_->primalCheck->isChecked();
  s.enableDual = ui_->dualCheck->isChecked();
  s.enableSnub = ui_->snubCheck->isChecked();
  s.enableBoundary = ui_->boundaryCheck->isChecked();
  s.labelVertices = ui_->labelVerticesCheck->isChecked();
  s.labelAllSegments = ui_->labelSegmentsCheck->isChecked();
  s.randomJitter = ui_->jitterCheck->isChecked();
  s.alternateDraw = ui_->alternateDrawCheck->isChecked();
  s.drawGrid = ui_->gridCheck->isChecked();
  s.drawSchwarzPolygon = ui_->schwarzTriangleCheck->isChecked();
  s.fadeOutColors = ui_->fadeCheck->isChecked();
  s.experimental1 = ui_->midpointSplitCheck->isChecked();
  s.experimental2 = ui_->isoscelesMeshCheck->isChecked();
  s.experimental3 = ui_->whiteOverlayCheck->isChecked();
  s.fillMode = ui_->fillGroup->itemIndex();
  s.vertexFaceColor = ToColor(ui_->vertexFacesSwatch->brushColor());
  s.edgeFaceColor = ToColor(ui_->edgeFacesSwatch->brushColor());
  s.centreFaceColor = ToColor(ui_->centreFacesSwatch->brushColor());
  s.snubFaceColor = ToColor(ui_->snubFacesSwatch->brushColor());
  window->lineThickness = StoredLineThickness(IntegerValueOfText(ui_->lineWidthEdit->text()));
  window->setDriver(ui_->driverCombo->currentIndex());
  if (ui_->truncationCombo->currentIndex() != -1)
    window->setTruncation(ui_->truncationCombo->currentIndex());
  writeCoefficients(window->wythoffCoefficients);
  window->setAntialias(ui_->antialiasCheck->isChecked());
  showStoredValues(*window);
}

void ControlsWindow::showStoredValues(const TessellationWindow& window) {
  // The handlers fired by these assignments must store nothing.
  TessellationWindow* const bound = boundWindow;
  boundWindow = nullptr;
  const struct {
    QLineEdit* box;
    int stored;
  } boxes[] = {{ui_->pEdit, window.p},
               {ui_->qEdit, window.q},
               {ui_->maxVerticesEdit, window.drawSettings.maxVertices},
               {ui_->lineWidthEdit, window.lineThickness}};
  for (const auto& b : boxes) {
    if (IntegerValueOfText(b.box->text()) != b.stored) b.box->setText(QString::number(b.stored));
  }
  boundWindow = bound;
}

void ControlsWindow::unbind(TessellationWindow* window) {
  if (boundWindow == window) boundWindow = nullptr;
}

void ControlsWindow::showCustomCoefficients(const Vector<double>& coefficients) {
  if (ui_->truncationCombo->currentIndex() != -1) ui_->truncationCombo->setCurrentIndex(-1);
  writeCoefficients(coefficients);
}

void ControlsWindow::writeCoefficients(const Vector<double>& coefficients) {
  QLineEdit* boxes[3] = {ui_->coefficient0Edit, ui_->coefficient1Edit, ui_->coefficient2Edit};
  for (int i = 0; i < 3 && i < coefficients.count; ++i) {
    boxes[i]->setText(CoefficientText(coefficients[i]));
    // setText leaves the cursor at the end, which scrolls the leading digits and any
    // sign out of the narrow box.
    boxes[i]->setCursorPosition(0);
  }
}

void ControlsWindow::applyAndRedraw() {
  TessellationWindow* window = boundWindow;
  applyTo(window);
  window->redraw();
}

void ControlsWindow::pEdited() {
  if (!boundWindow) return;
  if (AcceptsP(IntegerValueOfText(ui_->pEdit->text()), boundWindow->q)) applyAndRedraw();
}

void ControlsWindow::qEdited() {
  if (!boundWindow) return;
  if (AcceptsQ(boundWindow->p, IntegerValueOfText(ui_->qEdit->text()))) applyAndRedraw();
}

void ControlsWindow::maxVerticesEdited() {
  if (!boundWindow) return;
  if (AcceptsMaxVertices(IntegerValueOfText(ui_->maxVerticesEdit->text()))) applyAndRedraw();
}

void ControlsWindow::lineWidthEdited() {
  if (!boundWindow) return;
  if (AcceptsLineThickness(IntegerValueOfText(ui_->lineWidthEdit->text()))) applyAndRedraw();
}

void ControlsWindow::settingChanged() {
  if (!boundWindow) return;
  applyAndRedraw();
}

void ControlsWindow::chooseColor(ColorSwatch* swatch) {
  const std::optional<QColor> chosen = AskColor({this, swatch->brushColor()});
  if (!chosen) return;
  swatch->setBrushColor(*chosen);
  if (boundWindow) applyAndRedraw();
}

void ControlsWindow::resetOrientation() {
  if (!boundWindow) return;
  boundWindow->resetOrientation();
  boundWindow->redraw();
}

void ControlsWindow::makeSnubUniform() {
  if (!boundWindow) return;
  MakeSnubUniform(*boundWindow);
  boundWindow->redraw();
}

void ControlsWindow::closeEvent(QCloseEvent* event) {
  // The user cannot close the controls (the window system's request is spontaneous);
  // the application closes them when it quits, and must not be refused.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  event->accept();
}

void MakeSnubUniform(TessellationWindow& window) {
  // The coefficients belong to the tiling: solved in its own frame, not under the view.
  Vector<double> coefficients;
  if (!UniformSnubCoefficients(window.p, window.q, coefficients)) return;
  window.wythoffCoefficients = coefficients;
  window.truncationIndex = -1;
  if (window.controls()) window.controls()->showCustomCoefficients(window.wythoffCoefficients);
}

}  // namespace velquora
