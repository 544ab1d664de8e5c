#include "TrafficListWindow.h"

#include "RadiogramViewWindow.h"
#include "ReplaceQuestion.h"
#include "callsigns/windows/GridFooterBar.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"
#include "traffic/GridHtml.h"
#include "traffic/RadiogramStore.h"
#include "traffic/TrafficChanges.h"
#include "traffic/TrafficListModel.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
bool isUnsent(const TrafficListing& listing) {
    return listing.kind() == TrafficListing::Kind::Unsent;
}
} // namespace

TrafficListWindow::TrafficListWindow(TrafficListing::Kind kind, QWidget* parent)
    : QWidget(parent), m_listing(kind) {
    setObjectName(isUnsent(m_listing) ? QStringLiteral("listtraffic")
                                      : QStringLiteral("oldtraffic"));
    setWindowTitle(isUnsent(m_listing)
                       ? QStringLiteral("List Traffic -  Double Click Traffic Item to Send or "
                                        "Edit it - Click on Header of column to sort ascending "
                                        "and Footer to sort descending.")
                       : QStringLiteral("Old Traffic -  Double Click Traffic Item to Send or Edit "
                                        "it - Click on Header of column to sort ascending and "
                                        "Footer to sort descending."));
    m_model = new TrafficListModel(m_listing, this);
    buildControls();
    if (Result<> opened = m_model->open(RadiogramStore::defaultPath()); !opened) {
        showProblem(opened.errorMessage());
    }
    m_footer->rebuildCells();
    rowsRead();
    connect(&TrafficChanges::instance(), &TrafficChanges::radiogramsChanged, this,
            &TrafficListWindow::requery);
}

void TrafficListWindow::buildControls() {
    auto* gridCaption = new QLabel(
        isUnsent(m_listing) ? QStringLiteral("Double Click on message to Send or edit. Click on "
                                             "Header and Footer to sort ascending and descending.")
                            : QStringLiteral("Double Click on message to view. Click on Header "
                                             "and Footer to sort ascending and descending."),
        this);
    gridCaption->setAlignment(Qt::AlignCenter);
    gridCaption->setFrameShape(QFrame::StyledPanel);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column, true); });
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    m_grid->installEventFilter(this);
    m_footer = new GridFooterBar(m_grid, this);
    connect(m_footer, &GridFooterBar::columnClicked, this,
            [this](int column) { sortBy(column, false); });

    m_messageId = new QLineEdit(this);
    m_messageId->setObjectName(QStringLiteral("Text1"));
    m_messageId->hide();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                m_messageId->setText(current.isValid()
                                         ? QString::number(m_model->messageId(current.row()))
                                         : QString());
            });

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setToolTip(QStringLiteral("Close this screen and go to previous screen."));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    m_popup =
        new QMenu(isUnsent(m_listing) ? QStringLiteral("&File") : QStringLiteral("file"), this);
    m_popup->setObjectName(QStringLiteral("menufile"));
    QAction* html = m_popup->addAction(isUnsent(m_listing) ? QStringLiteral("&Export to HTML ")
                                                           : QStringLiteral("&Export HTML"),
                                       this, &TrafficListWindow::exportToHtml);
    html->setObjectName(QStringLiteral("menuhtml"));
    // Sorting by keyboard: by the column of the current cell, as its header or footer would.
    QAction* ascending =
        m_popup->addAction(QStringLiteral("Sort &Ascending by This Column"), this,
                           [this] { sortBy(m_grid->currentIndex().column(), true); });
    ascending->setObjectName(QStringLiteral("sortascending"));
    QAction* descending =
        m_popup->addAction(QStringLiteral("Sort &Descending by This Column"), this,
                           [this] { sortBy(m_grid->currentIndex().column(), false); });
    descending->setObjectName(QStringLiteral("sortdescending"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridCaption);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(980, 420);
}

void TrafficListWindow::sortBy(int column, bool ascending) {
    const QString view = m_listing.sortedView(column, ascending);
    if (view.isEmpty()) {
        return;
    }
    if (Result<> shown = m_model->showView(view); !shown) {
        showProblem(shown.errorMessage());
        return;
    }
    rowsRead();
}

void TrafficListWindow::requery() {
    if (Result<> read = m_model->requery(); !read) {
        showProblem(read.errorMessage());
        return;
    }
    rowsRead();
}

void TrafficListWindow::rowsRead() {
    if (m_model->rowCount() > 0) {
        m_grid->setCurrentIndex(m_model->index(0, 0));
    } else {
        m_messageId->clear();
    }
    if (!isUnsent(m_listing)) {
        setWindowTitle(QStringLiteral("Old Traffic - Double Click Traffic Item to View it.") +
                       QStringLiteral("     Total Records:") +
                       QString::number(m_model->rowCount()));
    }
}

void TrafficListWindow::openRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    const qint32 messageId = m_model->messageId(row);
    SharedState::instance().SelectedMessageId = messageId;
    WindowRegistry& registry = WindowRegistry::instance();
    const QString kind =
        isUnsent(m_listing) ? WindowKinds::trafficView : WindowKinds::sentTrafficView;
    const bool wasOpen = registry.find(kind) != nullptr;
    auto* view = qobject_cast<RadiogramViewWindow*>(registry.show(kind));
    // A window made just now found the radiogram itself.
    if (view != nullptr && wasOpen) {
        view->locate(messageId);
    }
}

void TrafficListWindow::exportToHtml() {
    QFileDialog dialog(this, QStringLiteral("Save/Export Database to HTML"),
                       AppFolders::applicationFolder(),
                       QStringLiteral("HTML (*.html);;HTM (*.htm)"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    // The replace question is ours, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (!mayReplaceFile(this, path)) {
        return;
    }
    QStringList captions;
    for (const TrafficListing::Column& column : m_listing.columns()) {
        captions << column.caption;
    }
    const Result<> written =
        GridHtml::write(path, GridHtml::table(windowTitle(), captions, m_model->rowTexts()));
    if (!written) {
        showProblem(written.errorMessage());
    }
}

void TrafficListWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        requery();
    }
}

bool TrafficListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRow(m_grid->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TrafficListWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TrafficListWindow::contextMenuEvent(QContextMenuEvent* event) {
    m_popup->popup(event->globalPos());
}

void TrafficListWindow::showProblem(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}
