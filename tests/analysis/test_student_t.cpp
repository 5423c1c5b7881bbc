// Student's t: quantiles and the distribution against R's qt and pt.
#include <QtTest>

#include <cmath>

#include "analysis/StudentT.h"

// Checks the quantile and distribution functions against fixed reference values, each to a stated
// tolerance.
class TestStudentT : public QObject {
    Q_OBJECT
private slots:
    void quantile_data()
    {
        QTest::addColumn<double>("probability");
        QTest::addColumn<double>("df");
        QTest::addColumn<double>("t");
        // The tolerance is used as relative only where |t| exceeds 1; below that it acts as an
        // absolute bound (see the check in quantile).
        QTest::addColumn<double>("tolerance"); // relative

        // The 97.5 % points a 95 % interval uses, for 2 observers up to very many.
        QTest::newRow("df 1") << 0.975 << 1.0 << 12.7062047361747 << 1e-12;
        QTest::newRow("df 2") << 0.975 << 2.0 << 4.30265272974946 << 1e-12;
        QTest::newRow("df 3") << 0.975 << 3.0 << 3.18244630528371 << 1e-12;
        QTest::newRow("df 5") << 0.975 << 5.0 << 2.57058183563631 << 1e-12;
        QTest::newRow("df 10") << 0.975 << 10.0 << 2.22813885198627 << 1e-12;
        QTest::newRow("df 30") << 0.975 << 30.0 << 2.04227245630124 << 1e-12;
        QTest::newRow("df 100") << 0.975 << 100.0 << 1.98397151852355 << 1e-12;
        // The log-gamma differences lose digits at so many degrees of freedom.
        QTest::newRow("df 1e6, the normal's") << 0.975 << 1e6 << 1.95996635681411 << 1e-9;
        QTest::newRow("99.5 %, df 4") << 0.995 << 4.0 << 4.60409487134999 << 1e-12;
        // A non-integer df shows the functions accept fractional degrees of freedom.
        QTest::newRow("90 %, fractional df") << 0.9 << 2.5 << 1.73025092880718 << 1e-12;
        // The lower-tail row expects exactly the negative of the df 10 upper point, so symmetry is
        // checked to the same tolerance.
        QTest::newRow("lower tail, df 10") << 0.025 << 10.0 << -2.22813885198627 << 1e-12;
        QTest::newRow("the median") << 0.5 << 7.0 << 0.0 << 1e-12;
    }
    void quantile()
    {
        QFETCH(double, probability);
        QFETCH(double, df);
        QFETCH(double, t);
        QFETCH(double, tolerance);
        const double q = studentTQuantile(probability, df);
        // Scaling by max(1, |t|) keeps the bound meaningful near zero. For df 1 the error allowed
        // is 12.706 × 1e-12 ≈ 1.3e-11. For the median (t = 0) it is a plain 1e-12.
        QVERIFY2(std::fabs(q - t) <= tolerance * std::max(1.0, std::fabs(t)),
                 qPrintable(QString::number(q, 'g', 17) + " against " + QString::number(t, 'g', 17)));
        // Round trip: the distribution at the returned quantile must give the probability back, to
        // tolerance/100 but never tighter than 1e-14. That is 1e-14 for most rows and 1e-11 for
        // the df 1e6 row. The median row skips this check.
        if (probability != 0.5)
            QVERIFY(std::fabs(studentTCdf(q, df) - probability) < std::max(tolerance / 100, 1e-14));
    }

    void distribution_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("df");
        QTest::addColumn<double>("p");
        QTest::newRow("above the mean") << 1.5 << 7.0 << 0.911350756505015;
        QTest::newRow("below the mean") << -2.0 << 3.0 << 0.0696629842794216;
        QTest::newRow("at the mean") << 0.0 << 3.0 << 0.5;
    }
    void distribution()
    {
        QFETCH(double, t);
        QFETCH(double, df);
        QFETCH(double, p);
        // The distribution is held to an absolute 1e-14 in every row.
        QVERIFY(std::fabs(studentTCdf(t, df) - p) < 1e-14);
    }

    // Probabilities 0 and 1, whose quantiles would be infinite, and zero degrees of freedom must
    // each give NaN.
    void outsideTheDomainIsNaN()
    {
        QVERIFY(std::isnan(studentTQuantile(0, 5)));
        QVERIFY(std::isnan(studentTQuantile(1, 5)));
        QVERIFY(std::isnan(studentTQuantile(0.975, 0)));
    }
};

QTEST_GUILESS_MAIN(TestStudentT)
#include "test_student_t.moc"
