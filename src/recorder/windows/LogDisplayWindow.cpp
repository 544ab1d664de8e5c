#include "LogDisplayWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int headerLineCount = 2;
constexpr int longestLine = 128;
constexpr int shortestLine = 4;
// Where a list item's text starts inside the list frame.
constexpr int textIndent = 3;

QLabel* columnCaption(const QString& text) {
    auto* caption = new QLabel(text);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return caption;
}

} // namespace

LogDisplayWindow::LogDisplayWindow(bool autoscrollDisabled, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_list(new QListWidget),
      m_disableAutoscroll(new QCheckBox(QStringLiteral("Disable Autoscroll"))) {
    setWindowTitle(QStringLiteral("Log Display"));
    setModal(false);
    m_list->setObjectName(QStringLiteral("1024"));
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QString(52, QLatin1Char('0'))));
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 16);
    m_disableAutoscroll->setObjectName(QStringLiteral("DisableAutoscroll"));
    m_disableAutoscroll->setChecked(autoscrollDisabled);
    connect(m_disableAutoscroll, &QCheckBox::toggled, this,
            &LogDisplayWindow::autoscrollDisabledChanged);

    // Captions stand over the columns of the fixed-width log lines, which start at characters
    // 0, 14, 27 and 40, indented like the list's item text.
    auto* captions = new QGridLayout;
    const QFontMetrics listFont = m_list->fontMetrics();
    const QList<QPair<QString, int>> columns{{QStringLiteral("Date"), 14},
                                             {QStringLiteral("Time"), 13},
                                             {QStringLiteral("Duration\nSec"), 13},
                                             {QStringLiteral("Relative\nTime"), 10}};
    for (int column = 0; column < columns.size(); ++column) {
        QLabel* caption = columnCaption(columns[column].first);
        caption->setFixedWidth(
            listFont.horizontalAdvance(QString(columns[column].second, QLatin1Char('0'))));
        captions->addWidget(caption, 0, column);
    }
    captions->setColumnStretch(columns.size(), 1);
    captions->setHorizontalSpacing(0);
    captions->setContentsMargins(m_list->frameWidth() + textIndent, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(captions);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_disableAutoscroll);
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
}

void LogDisplayWindow::showLogFile(const QString& path) {
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_list->clear();
    if (file.size() == 0) {
        auto* message =
            new QMessageBox(QMessageBox::Warning, QStringLiteral("Error"),
                            QStringLiteral("Log file is empty."), QMessageBox::Ok, this);
        message->setObjectName(QStringLiteral("LogEmptyMessage"));
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->open();
        return;
    }
    for (int header = 0; header < headerLineCount && !file.atEnd(); ++header)
        file.readLine();
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine())
                                 .remove(QLatin1Char('\r'))
                                 .remove(QLatin1Char('\n'));
        m_list->addItem(line.left(longestLine));
    }
}

void LogDisplayWindow::appendLine(const QString& line) {
    QString entry = line;
    entry.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (entry.size() < shortestLine)
        return;
    m_list->addItem(entry);
    if (!m_disableAutoscroll->isChecked())
        m_list->setCurrentRow(m_list->count() - 1);
}

void LogDisplayWindow::clearLines() {
    m_list->clear();
}

QStringList LogDisplayWindow::lines() const {
    QStringList entries;
    for (int row = 0; row < m_list->count(); ++row)
        entries.append(m_list->item(row)->text());
    return entries;
}

void LogDisplayWindow::closeEvent(QCloseEvent* event) {
    emit autoscrollDisabledChanged(m_disableAutoscroll->isChecked());
    QDialog::closeEvent(event);
}
