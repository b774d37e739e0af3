// The built manual against the code that opens it: every help page named in the application's
// and the update tool's sources is a page of the collection, under the namespace the code asks
// for, and every link between the manual's pages leads to a page of it.
#include "AppIdentity.h"

#include <QDirIterator>
#include <QFile>
#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

const QString kSourceDir = QStringLiteral(TESK_SOURCE_DIR);

QString base()
{
    return QStringLiteral("qthelp://%1/quorveldocs/").arg(QLatin1String(quorvel::CoreLib::AppIdentity::helpNamespace));
}

// Calls read with the path (below the source tree) and text of every program source in folder,
// the tests left out.
void forEachSource(const QString &folder, const std::function<void(const QString &, const QString &)> &read)
{
    QDirIterator it(kSourceDir + QLatin1Char('/') + folder, { QStringLiteral("*.cpp"), QStringLiteral("*.h") },
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (path.contains(QLatin1String("/tests/")) || !file.open(QIODevice::ReadOnly))
            continue;
        read(path.mid(kSourceDir.size() + 1), QString::fromUtf8(file.readAll()));
    }
}

// The help pages that the program sources in folder name, each with the first file that names
// it: the "/P7742_….htm" topics and the pages linked below "quorveldocs/".
QMap<QString, QString> pagesNamedIn(const QString &folder)
{
    static const QRegularExpression topic(QStringLiteral("\"/(P7742_[A-Za-z0-9_-]+\\.htm)\""));
    static const QRegularExpression link(QStringLiteral("quorveldocs/([A-Za-z0-9_-]+\\.htm)"));
    QMap<QString, QString> pages;
    forEachSource(folder, [&pages](const QString &path, const QString &text) {
        for (const QRegularExpression *pattern : { &topic, &link }) {
            auto matches = pattern->globalMatch(text);
            while (matches.hasNext()) {
                const QString page = matches.next().captured(1);
                if (!pages.contains(page))
                    pages.insert(page, path);
            }
        }
    });
    return pages;
}

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.reset(new QHelpEngineCore(QStringLiteral(TESK_HELP_COLLECTION)));
        QVERIFY2(m_engine->setupData(), qPrintable(m_engine->error()));
        QVERIFY2(m_engine->registeredDocumentations().contains(QLatin1String(quorvel::CoreLib::AppIdentity::helpNamespace)),
                 qPrintable(m_engine->registeredDocumentations().join(QLatin1Char(' '))));
        for (const QUrl &url : m_engine->files(QLatin1String(quorvel::CoreLib::AppIdentity::helpNamespace), QString()))
            m_pages.insert(url.fileName());
        QVERIFY(m_pages.contains(QStringLiteral("qvHelpViewer.htm")));
    }

    void namedPagesExist_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("application") << "Tesk";
        QTest::newRow("update tool") << "UpdateTool";
    }
    void namedPagesExist()
    {
        QFETCH(QString, folder);
        const QMap<QString, QString> named = pagesNamedIn(folder);
        QVERIFY2(!named.isEmpty(), "no help page found in the sources: has the way pages are named changed?");
        QStringList missing;
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            const QByteArray data = m_engine->fileData(QUrl(base() + it.key()));
            if (data.isEmpty())
                missing << QStringLiteral("%1 (named in %2)").arg(it.key(), it.value());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Every help URL written out in the sources asks for the collection's namespace.
    void namespacesInCode()
    {
        static const QRegularExpression url(QStringLiteral("qthelp://([A-Za-z0-9._-]+)/"));
        QStringList wrong;
        for (const QString &folder : { QStringLiteral("Tesk"), QStringLiteral("UpdateTool") }) {
            forEachSource(folder, [&wrong](const QString &path, const QString &text) {
                auto matches = url.globalMatch(text);
                while (matches.hasNext()) {
                    const QString ns = matches.next().captured(1);
                    if (ns != QLatin1String(quorvel::CoreLib::AppIdentity::helpNamespace))
                        wrong << QStringLiteral("%1 in %2").arg(ns, path);
                }
            });
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Each page has a title and a heading, and its links to other pages lead to pages of the
    // manual.
    void pagesAndLinks()
    {
        static const QRegularExpression href(QStringLiteral("href=\"([^\"#:]+\\.htm)\""));
        QStringList faults;
        for (const QString &page : qAsConst(m_pages)) {
            const QString text = QString::fromUtf8(m_engine->fileData(QUrl(base() + page)));
            if (!text.contains(QLatin1String("<title>")) || !text.contains(QLatin1String("<h1>")))
                faults << page + QStringLiteral(": no title or heading");
            auto links = href.globalMatch(text);
            while (links.hasNext()) {
                const QString target = links.next().captured(1);
                if (!m_pages.contains(target))
                    faults << QStringLiteral("%1 links to the missing %2").arg(page, target);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The modes are called as their buttons in the tool bar are: Configuration, Tuning, Show.
    void modeNamesAreTheButtons()
    {
        static const QRegularExpression editMode(QStringLiteral("\\bEdit( mode\\b|, Tuning| to build)"));
        QStringList faults;
        for (const QString &page : qAsConst(m_pages)) {
            const QString text = QString::fromUtf8(m_engine->fileData(QUrl(base() + page)));
            if (editMode.match(text).hasMatch())
                faults << page;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const QString home = QString::fromUtf8(m_engine->fileData(QUrl(base() + "P7742_ToolBar_Home.htm")));
        QVERIFY(home.contains(QLatin1String("<dt>Configuration, Tuning, Show</dt>")));
    }

private:
    std::unique_ptr<QHelpEngineCore> m_engine;
    QSet<QString> m_pages;
};

QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_helppages.moc"
