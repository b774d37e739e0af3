// The OpenGL block: version classification, the process-wide cache, the block's lines with
// and without OpenGL, no GL call without a current context, and a real context where a
// display with Mesa is there.
#include "OpenGLContext.h"
#include "ReportText.h"
#include "scanOpenGLInfo.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QtTest>

using namespace quorvel::SystemInfo;

class tst_OpenGL : public QObject
{
    Q_OBJECT
private slots:
    void classify_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("4.1") << 0x3f07f << "OpenGL 4.1" << 4 << 1;
        QTest::newRow("4.3") << (0x3f07f | 0x40000 | 0x80000) << "OpenGL 4.3" << 4 << 3;
        QTest::newRow("2.1 only") << 0x7f << "OpenGL 2.1" << 2 << 1;
        QTest::newRow("ES common") << 0x180 << "OpenGL ES Common 1.0" << -1 << -1;
        QTest::newRow("ES 2 before common") << (0x800 | 0x200) << "OpenGL ES 2.0" << -1 << -1;
        QTest::newRow("desktop before ES") << (0x800 | 0x1) << "OpenGL 1.1" << 1 << 1;
        QTest::newRow("nothing") << 0 << "not recognized" << -1 << -1;
        QTest::newRow("unknown bit") << 0x100000 << "not recognized" << -1 << -1;
    }
    void classify()
    {
        QFETCH(int, flags);
        QFETCH(QString, name);
        QFETCH(int, major);
        QFETCH(int, minor);
        const COpenGLVersionInfo info = CScanOpenGLInfo::classify(flags);
        QCOMPARE(info.m_invalid, false);
        QCOMPARE(info.m_versionFlags, flags);
        QCOMPARE(info.m_versionName, name);
        QCOMPARE(info.m_majorVersion, major);
        QCOMPARE(info.m_minorVersion, minor);
    }

    void blockLines()
    {
        const COpenGLVersionInfo none = CScanOpenGLInfo::classify(0);
        QCOMPARE(ReportText::openGLBlock(false, false, none, {}),
                 QStringLiteral("#### QGLFormat #### \nhasOpenGL         0\nhasOpenGLOverlays 0\n"
                                "openGLVersionFlags 0x0 not recognized\n"));
        QCOMPARE(ReportText::openGLBlock(true, false, CScanOpenGLInfo::classify(0x3f07f),
                                         {"4.1 Mesa", "Mesa", "llvmpipe", "GL_A GL_B"}),
                 QStringLiteral("#### QGLFormat #### \nhasOpenGL         1\nhasOpenGLOverlays 0\n"
                                "openGLVersionFlags 0x3f07f OpenGL 4.1\n"
                                "#### Direct OpenGL calls (using QGLWidget with default QGLFormat) ####\n"
                                "glGetString(GL_VERSION)  = 4.1 Mesa\nglGetString(GL_VENDOR)   = Mesa\n"
                                "glGetString(GL_RENDERER) = llvmpipe\nglGetString(GL_EXTENSIONS) = GL_A GL_B\n"));
    }

    // The cache is filled once: a later report shows the first classification.
    void cacheFilledOnce()
    {
        QVERIFY(CScanOpenGLInfo::versionInfoCache.m_invalid);
        const COpenGLVersionInfo first = CScanOpenGLInfo::GetOpenGLVersionCached();
        QVERIFY(!first.m_invalid);
        CScanOpenGLInfo::versionInfoCache = CScanOpenGLInfo::classify(0x180);
        QCOMPARE(CScanOpenGLInfo::GetOpenGLVersionCached().m_versionName, QStringLiteral("OpenGL ES Common 1.0"));
        QString text = QStringLiteral("old text\n");
        CScanOpenGLInfo scan(nullptr);
        scan.getInfo(text);
        QVERIFY(text.startsWith(QStringLiteral("#### QGLFormat #### \n")));
        QVERIFY(text.contains(QStringLiteral("\nopenGLVersionFlags 0x180 OpenGL ES Common 1.0\n")));
        CScanOpenGLInfo::versionInfoCache = first;
    }

    // No GL call without a current context: a context never created, or one created on a
    // surface never created, gives four empty texts (a GL call there would crash). Where the
    // platform gives a context (xvfb-run), the same context on a made surface answers.
    void stringsNeedACurrentContext()
    {
        const QStringList empty = {QString(), QString(), QString(), QString()};
        QOpenGLContext unmade;
        QOffscreenSurface unmadeSurface;
        QCOMPARE(OpenGLContext::strings(unmade, unmadeSurface), empty);
        QOpenGLContext made;
        if (made.create()) {
            QCOMPARE(OpenGLContext::strings(made, unmadeSurface), empty);
            QOffscreenSurface surface;
            surface.setFormat(made.format());
            surface.create();
            QVERIFY(!OpenGLContext::strings(made, surface).constFirst().isEmpty());
        } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QFAIL("no OpenGL context on the virtual display");
        }
        // The whole block on this platform: the flags line last without OpenGL, else the four
        // strings follow in order, empty or not.
        QString text;
        CScanOpenGLInfo(nullptr).getInfo(text);
        static const QRegularExpression block(QStringLiteral(
            "^#### QGLFormat #### \\nhasOpenGL         ([01])\\nhasOpenGLOverlays [01]\\n"
            "openGLVersionFlags 0x[0-9a-f]+ [^\\n]+\\n"
            "(#### Direct OpenGL calls \\(using QGLWidget with default QGLFormat\\) ####\\n"
            "glGetString\\(GL_VERSION\\)  = .*\\nglGetString\\(GL_VENDOR\\)   = .*\\n"
            "glGetString\\(GL_RENDERER\\) = .*\\nglGetString\\(GL_EXTENSIONS\\) = .*\\n)?$"));
        const QRegularExpressionMatch m = block.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text.left(600)));
        QCOMPARE(m.captured(1) == QLatin1String("1"), !m.captured(2).isEmpty());
    }

    // Under xvfb-run (QT_QPA_PLATFORM=xcb) Mesa gives a real context.
    void realContextOnDisplay()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs xvfb-run with the xcb platform");
        QString text;
        CScanOpenGLInfo(nullptr).getInfo(text);
        QVERIFY2(text.contains(QStringLiteral("hasOpenGL         1\n")), qPrintable(text));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("glGetString\\(GL_VERSION\\)  = (.+)\\n")).match(text);
        QVERIFY2(m.hasMatch() && !m.captured(1).trimmed().isEmpty(), qPrintable(text.left(600)));
    }
};

QTEST_MAIN(tst_OpenGL)
#include "tst_opengl.moc"
