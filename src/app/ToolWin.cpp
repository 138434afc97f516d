// The controls window: loading, storing, the change handlers and the two buttons.
#include "app/ToolWin.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>

#include "app/ChildForm.h"
#include "app/ColorSwatch.h"
#include "app/ControlRules.h"
#include "app/ControlText.h"
#include "app/FramePlacement.h"
#include "app/GroupFrameStyle.h"
#include "app/MainForm.h"
#include "app/RadioGroup.h"
#include "app/UpDown.h"
#include "graphics/QtColor.h"
#include "platform/ColorDialog.h"
#include "platform/WindowType.h"
#include "tiling/SnubCoefficients.h"
#include "ui_ToolWin.h"

namespace velquora {
namespace {

// Distance of the window from the main window's right edge and top.
constexpr int kPlacementMargin = 40;
// The controls' font height in pixels.
constexpr int kFontPixelSize = 11;
// The enumeration's bound on generations, written by every store.
constexpr int kMaxGenerations = 1000;

}  // namespace

// The order of the steps matters: the form is built before its children are styled and connected,
// and the handlers are connected before the combo boxes get their first entries, which is harmless
// because a selection made by code does not emit activated. Placement and registration with the
// main window come before show. Without a main window those two steps are skipped, and the
// controls still work on any window given to LoadFromWindow.
TfrmTools::TfrmTools(TForm1* mainWindow)
    : QWidget(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TfrmTools>()),
      mainWindow_(mainWindow) {
  QFont small = font();
  small.setPixelSize(kFontPixelSize);
  setFont(small);
  ui_->setupUi(this);
  // Freezes the size that setupUi gave the form, so the user cannot resize the window.
  setFixedSize(size());
  // Made after the controls, so that it outlives them (children go in order).
  auto* groupLook = new GroupFrameStyle;
  // QWidget::setStyle does not take ownership, so this parent is what deletes the style.
  groupLook->setParent(this);
  for (QGroupBox* group : findChildren<QGroupBox*>()) group->setStyle(groupLook);

  ui_->udP->setAssociate(ui_->txtP);
  ui_->udQ->setAssociate(ui_->txtQ);
  ui_->udIso->setAssociate(ui_->txtMaxIso);
  ui_->udLineThick->setAssociate(ui_->txtLineThickness);
  // The background of a line edit is painted with the Base role, so giving it the Button colour
  // makes these boxes look like part of the window's face. They only display: no handler is
  // connected to them, and StoreToWindow writes them without reading them back.
  for (QLineEdit* box : {ui_->txtWythoff0, ui_->txtWythoff1, ui_->txtWythoff2}) {
    QPalette face = box->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    box->setPalette(face);
  }

  // textChanged fires for setText as well as for typing, so the four text handlers cannot tell the
  // two apart by the signal. They rely on boundWindow being null while code fills the boxes.
  connect(ui_->txtP, &QLineEdit::textChanged, this, &TfrmTools::txtPChange);
  connect(ui_->txtQ, &QLineEdit::textChanged, this, &TfrmTools::txtQChange);
  connect(ui_->txtMaxIso, &QLineEdit::textChanged, this, &TfrmTools::txtMaxIsoChange);
  connect(ui_->txtLineThickness, &QLineEdit::textChanged, this, &TfrmTools::txtLineThicknessChange);
  // A selection made by code is no user change: activated, not currentIndexChanged.
  connect(ui_->comboDriver, &QComboBox::activated, this, &TfrmTools::simpleChange);
  connect(ui_->cbTruncation, &QComboBox::activated, this, &TfrmTools::simpleChange);
  // Unlike activated, toggled also fires when setChecked changes the state from code, so loading
  // is kept from storing only by the null boundWindow that simpleChange tests.
  for (QCheckBox* box :
       {ui_->chkAntiAlias, ui_->chkEnablePrimal, ui_->chkEnableDual, ui_->chkEnableSnub,
        ui_->chkEnableBoundary, ui_->chkLabelVerts, ui_->chkLabelSegments, ui_->chkRandomJitter,
        ui_->chkAlternateDraw, ui_->chkDrawGrid, ui_->chkDrawSchwarzPolygon, ui_->chkFadeOutColors,
        ui_->chkTriangle1, ui_->chkTriangle2, ui_->chkDrawExperimental}) {
    connect(box, &QCheckBox::toggled, this, &TfrmTools::simpleChange);
  }
  for (RadioGroup* group : {ui_->rgModel, ui_->rgQuality, ui_->rgSnubParity, ui_->rgFill}) {
    connect(group, &RadioGroup::clicked, this, &TfrmTools::simpleChange);
  }
  for (ColorSwatch* swatch :
       {ui_->shpPrimal, ui_->shpDual, ui_->shpSnub, ui_->shpBoundary, ui_->shpBack,
        ui_->shpVertexFaces, ui_->shpEdgeFaces, ui_->shpCentreFaces, ui_->shpSnubFaces}) {
    // The lambda captures the swatch because the nine swatches share one handler, which has to
    // know whose colour to ask for.
    connect(swatch, &ColorSwatch::mousePressed, this, [this, swatch] { shpMouseDown(swatch); });
  }
  connect(ui_->cmdResetOrientation, &QPushButton::clicked, this,
          &TfrmTools::cmdResetOrientationClick);
  connect(ui_->cmdMakeSnubUniform, &QPushButton::clicked, this,
          &TfrmTools::cmdMakeSnubUniformClick);

  // Never the window that keeps the application running.
  setAttribute(Qt::WA_QuitOnClose, false);
  if (mainWindow_) {
    move(mainWindow_->width() - width() - kPlacementMargin, mainWindow_->y() + kPlacementMargin);
    // Where the last run left it, if it did.
    RestoreControlsPlacement(*this);
    mainWindow_->SetControls(this);
    // The main window's native window must exist for this one to become its
    // transient (kept above it and with it by the window manager).
    mainWindow_->winId();
  }
  ui_->comboDriver->setCurrentIndex(0);
  ui_->cbTruncation->setCurrentIndex(0);
  // No minimise or maximise: the user is never left without controls.
  DeclareToolbarWindow(*this);
  show();
}

// A window already on screen is left as it is, not even raised. showNormal brings back both a
// hidden and a minimised one.
void TfrmTools::ShowAgain() {
  if (isVisible() && !isMinimized()) return;
  showNormal();
  raise();
}

TfrmTools::~TfrmTools() {
  // The registration is cleared only if it still names this object, so that another controls
  // window registered since is not dropped.
  if (mainWindow_ && mainWindow_->Controls() == this) mainWindow_->SetControls(nullptr);
}

// Unbinds first and binds last, because filling the controls fires their change handlers. If the
// boxes show 5 and 4 and the window holds p 7 and q 3, setting the P box to 7 while bound could
// store all controls at once, sending the old 4 over the window's q before it was loaded. A null
// window leaves the controls unbound with their former contents.
void TfrmTools::LoadFromWindow(TfrmChild* window) {
  boundWindow = nullptr;
  if (!window) return;
  const DrawSettings& s = window->drawSettings;
  ui_->txtP->setText(QString::number(window->p));
  ui_->txtQ->setText(QString::number(window->q));
  ui_->txtMaxIso->setText(QString::number(s.maxVertices));
  ui_->shpPrimal->setBrushColor(ToQColor(s.primalColor));
  ui_->shpDual->setBrushColor(ToQColor(s.dualColor));
  ui_->shpSnub->setBrushColor(ToQColor(s.snubColor));
  ui_->shpBoundary->setBrushColor(ToQColor(s.boundaryColor));
  ui_->shpBack->setBrushColor(ToQColor(s.backgroundColor));
  ui_->chkEnablePrimal->setChecked(s.enablePrimal);
  ui_->chkEnableDual->setChecked(s.enableDual);
  ui_->chkEnableSnub->setChecked(s.enableSnub);
  ui_->chkEnableBoundary->setChecked(s.enableBoundary);
  ui_->chkLabelVerts->setChecked(s.labelVertices);
  ui_->chkLabelSegments->setChecked(s.labelAllSegments);
  ui_->rgModel->setItemIndex(s.model);
  // Item 1 stands for true and item 0 for false; StoreToWindow applies the reverse, reading any
  // index but 0 as true.
  ui_->rgQuality->setItemIndex(s.highQuality ? 1 : 0);
  ui_->rgSnubParity->setItemIndex(s.snubParity);
  ui_->chkRandomJitter->setChecked(s.randomJitter);
  ui_->chkAlternateDraw->setChecked(s.alternateDraw);
  ui_->chkDrawGrid->setChecked(s.drawGrid);
  ui_->chkDrawSchwarzPolygon->setChecked(s.drawSchwarzPolygon);
  ui_->chkFadeOutColors->setChecked(s.fadeOutColors);
  ui_->chkTriangle1->setChecked(s.experimental1);
  ui_->chkTriangle2->setChecked(s.experimental2);
  ui_->chkDrawExperimental->setChecked(s.experimental3);
  ui_->rgFill->setItemIndex(s.fillMode);
  ui_->shpVertexFaces->setBrushColor(ToQColor(s.vertexFaceColor));
  ui_->shpEdgeFaces->setBrushColor(ToQColor(s.edgeFaceColor));
  ui_->shpCentreFaces->setBrushColor(ToQColor(s.centreFaceColor));
  ui_->shpSnubFaces->setBrushColor(ToQColor(s.snubFaceColor));
  ui_->comboDriver->setCurrentIndex(window->driver);
  ui_->chkAntiAlias->setChecked(window->antialias);
  ui_->txtLineThickness->setText(QString::number(window->lineThickness));
  // An index of -1, as MakeSnubUniform leaves it, clears the selection, and StoreToWindow then
  // keeps the window's own coefficients.
  ui_->cbTruncation->setCurrentIndex(window->truncationIndex);
  boundWindow = window;
}

// Stores every control whichever one changed, so the window must have been loaded into the
// controls first or it takes over another window's settings. Numbers pass through the Stored
// functions, and whatever these changed is shown again at the end. It does not redraw.
void TfrmTools::StoreToWindow(TfrmChild* window) {
  if (!window) return;
  DrawSettings& s = window->drawSettings;
  window->p = StoredP(IntegerValueOfText(ui_->txtP->text()));
  window->q = StoredQ(IntegerValueOfText(ui_->txtQ->text()));
  s.maxGenerations = kMaxGenerations;
  s.maxVertices = StoredMaxVertices(IntegerValueOfText(ui_->txtMaxIso->text()));
  s.primalColor = ToTColor(ui_->shpPrimal->brushColor());
  s.dualColor = ToTColor(ui_->shpDual->brushColor());
  s.snubColor = ToTColor(ui_->shpSnub->brushColor());
  s.boundaryColor = ToTColor(ui_->shpBoundary->brushColor());
  s.backgroundColor = ToTColor(ui_->shpBack->brushColor());
  s.model = ui_->rgModel->itemIndex();
  s.highQuality = ui_->rgQuality->itemIndex() != 0;
  s.snubParity = ui_->rgSnubParity->itemIndex();
  s.enablePrimal = ui_->chkEnablePrimal->isChecked();
  s.enableDual = ui_->chkEnableDual->isChecked();
  s.enableSnub = ui_->chkEnableSnub->isChecked();
  s.enableBoundary = ui_->chkEnableBoundary->isChecked();
  s.labelVertices = ui_->chkLabelVerts->isChecked();
  s.labelAllSegments = ui_->chkLabelSegments->isChecked();
  s.randomJitter = ui_->chkRandomJitter->isChecked();
  s.alternateDraw = ui_->chkAlternateDraw->isChecked();
  s.drawGrid = ui_->chkDrawGrid->isChecked();
  s.drawSchwarzPolygon = ui_->chkDrawSchwarzPolygon->isChecked();
  s.fadeOutColors = ui_->chkFadeOutColors->isChecked();
  s.experimental1 = ui_->chkTriangle1->isChecked();
  s.experimental2 = ui_->chkTriangle2->isChecked();
  s.experimental3 = ui_->chkDrawExperimental->isChecked();
  s.fillMode = ui_->rgFill->itemIndex();
  s.vertexFaceColor = ToTColor(ui_->shpVertexFaces->brushColor());
  s.edgeFaceColor = ToTColor(ui_->shpEdgeFaces->brushColor());
  s.centreFaceColor = ToTColor(ui_->shpCentreFaces->brushColor());
  s.snubFaceColor = ToTColor(ui_->shpSnubFaces->brushColor());
  window->lineThickness = StoredLineThickness(IntegerValueOfText(ui_->txtLineThickness->text()));
  window->SetDriver(ui_->comboDriver->currentIndex());
  // No selection means custom coefficients. Calling SetTruncation only for a real row lets a
  // change of colour or line width, for instance, leave the solved coefficients in place.
  if (ui_->cbTruncation->currentIndex() != -1)
    window->SetTruncation(ui_->cbTruncation->currentIndex());
  // Comes after SetTruncation so that the boxes show the coefficients the window holds after that
  // call.
  WriteCoefficients(window->wythoffCoefficients);
  window->ApplyAntialias(ui_->chkAntiAlias->isChecked());
  ShowStoredValues(*window);
}

// A number refused by its own handler stays in its box until another control causes a store; this
// is where the box is brought back in line with the window.
void TfrmTools::ShowStoredValues(const TfrmChild& window) {
  // The handlers fired by these assignments must store nothing.
  TfrmChild* const bound = boundWindow;
  boundWindow = nullptr;
  const struct {
    QLineEdit* box;
    int stored;
  } boxes[] = {{ui_->txtP, window.p},
               {ui_->txtQ, window.q},
               {ui_->txtMaxIso, window.drawSettings.maxVertices},
               {ui_->txtLineThickness, window.lineThickness}};
  for (const auto& b : boxes) {
    // Compares numbers, not texts: a box that already reads as the stored value keeps its text and
    // cursor, which setText would move to the end while the user types.
    if (IntegerValueOfText(b.box->text()) != b.stored) b.box->setText(QString::number(b.stored));
  }
  // Puts back the former binding rather than the window shown, since the two may differ or nothing
  // may have been bound.
  boundWindow = bound;
}

void TfrmTools::UnbindWindow(TfrmChild* window) {
  // Another window going away must not cut the link to the one being edited. The controls keep
  // their contents either way.
  if (boundWindow == window) boundWindow = nullptr;
}

// Clearing the row matters beyond display: with a row still selected, the next store would call
// SetTruncation with it. Clearing it from code emits no activated signal, so nothing is stored
// here.
void TfrmTools::ShowCustomCoefficients(const Vector<double>& coefficients) {
  if (ui_->cbTruncation->currentIndex() != -1) ui_->cbTruncation->setCurrentIndex(-1);
  WriteCoefficients(coefficients);
}

void TfrmTools::WriteCoefficients(const Vector<double>& coefficients) {
  QLineEdit* boxes[3] = {ui_->txtWythoff0, ui_->txtWythoff1, ui_->txtWythoff2};
  // Bounded by both the boxes and the vector: with two coefficients the third box keeps its old
  // text.
  for (int i = 0; i < 3 && i < coefficients.count; ++i) {
    boxes[i]->setText(CoefficientText(coefficients[i]));
    // setText leaves the cursor at the end, which scrolls the leading digits and any
    // sign out of the narrow box.
    boxes[i]->setCursorPosition(0);
  }
}

// Needs a bound window: StoreToWindow accepts null, but the redraw does not, so callers test
// boundWindow first.
void TfrmTools::StoreAndRedraw() {
  TfrmChild* window = boundWindow;
  StoreToWindow(window);
  window->Redraw();
}

// Runs at each keystroke, so typing 12 has the 1 judged by itself first. The new p is tested
// against the q the window holds, not the text of the Q box; a refused value stays in the box and
// changes neither window nor picture.
void TfrmTools::txtPChange() {
  if (!boundWindow) return;
  if (AcceptsP(IntegerValueOfText(ui_->txtP->text()), boundWindow->q)) StoreAndRedraw();
}

// The mirror case: the typed q is tested against the stored p, with p still the first argument.
void TfrmTools::txtQChange() {
  if (!boundWindow) return;
  if (AcceptsQ(boundWindow->p, IntegerValueOfText(ui_->txtQ->text()))) StoreAndRedraw();
}

void TfrmTools::txtMaxIsoChange() {
  if (!boundWindow) return;
  if (AcceptsMaxVertices(IntegerValueOfText(ui_->txtMaxIso->text()))) StoreAndRedraw();
}

void TfrmTools::txtLineThicknessChange() {
  if (!boundWindow) return;
  if (AcceptsLineThickness(IntegerValueOfText(ui_->txtLineThickness->text()))) StoreAndRedraw();
}

// Serves the controls whose every choice is acceptable. Since activated also fires when the
// current entry is picked again, choosing the same truncation row once more applies that row anew.
void TfrmTools::simpleChange() {
  if (!boundWindow) return;
  StoreAndRedraw();
}

// No answer from the dialog leaves the swatch unchanged. The binding is tested after the answer,
// so the colour goes to the window bound at that moment; with none bound, only the swatch changes.
void TfrmTools::shpMouseDown(ColorSwatch* swatch) {
  const std::optional<QColor> chosen = AskColor({this, swatch->brushColor()});
  if (!chosen) return;
  swatch->setBrushColor(*chosen);
  if (boundWindow) StoreAndRedraw();
}

// Acts on the window directly and stores no controls, as the orientation is not among them.
void TfrmTools::cmdResetOrientationClick() {
  if (!boundWindow) return;
  boundWindow->ResetOrientation();
  boundWindow->Redraw();
}

void TfrmTools::cmdMakeSnubUniformClick() {
  if (!boundWindow) return;
  MakeSnubUniform(*boundWindow);
  // Redraws even when no solution was found, because MakeSnubUniform does not report whether it
  // changed anything.
  boundWindow->Redraw();
}

void TfrmTools::closeEvent(QCloseEvent* event) {
  // The user cannot close the controls (the window system's request is spontaneous);
  // the application closes them when it quits, and must not be refused.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  event->accept();
}

// Solves into a local vector, so a failed solve leaves the window's coefficients and truncation
// row untouched. On success the index becomes -1 and the controls, if there are any, drop their
// row too; otherwise the next store would apply it over the solved values. Redrawing is left to
// the caller.
void MakeSnubUniform(TfrmChild& window) {
  // The coefficients belong to the tiling: solved in its own frame, not under the view.
  Vector<double> coefficients;
  if (!UniformSnubCoefficients(window.p, window.q, coefficients)) return;
  window.wythoffCoefficients = coefficients;
  window.truncationIndex = -1;
  if (window.Controls()) window.Controls()->ShowCustomCoefficients(window.wythoffCoefficients);
}

}  // namespace velquora
