// Transactions as the windows expect them: autocommit outside startTransaction, explicit
// transactions, blocks that commit inside an open transaction, and autonomous log writes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/database.h"
#include "platform/db/routine_registry.h"
#include "tests/support/clock.h"
#include "tests/support/temp_database.h"

namespace {

class Sessions : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        db_->host().execute("CREATE TABLE KORVA.T (ID NUMBER PRIMARY KEY, TXT VARCHAR2(20))");
    }
    // What another session sees (committed rows only).
    qint64 countSeenOutside(const QString& table = "KORVA.T") {
        auto other = db::Connection::open(db_->path());
        return other->scalar("SELECT COUNT(*) FROM " + table).toLongLong();
    }
    db::Connection& c() { return db_->database().connection(); }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(Sessions, AutocommitExplicitTransactionAndEmbeddedCommit) {
    db::Database& d = db_->database();
    c().execute("INSERT INTO KORVA.T VALUES (1, 'auto')");
    EXPECT_EQ(countSeenOutside(), 1) << "outside a transaction every statement commits at once";

    d.startTransaction();
    c().execute("INSERT INTO KORVA.T VALUES (2, 'before')");
    c().execute("BEGIN INSERT INTO KORVA.T VALUES (3, 'in block'); COMMIT; END;");
    EXPECT_TRUE(d.inTransaction()) << "the window still believes its transaction is open";
    EXPECT_EQ(countSeenOutside(), 3) << "the block's commit ended the engine's transaction";
    c().execute("INSERT INTO KORVA.T VALUES (4, 'after')");
    EXPECT_EQ(countSeenOutside(), 3) << "later statements run in a new transaction";
    d.rollback();
    EXPECT_FALSE(d.inTransaction());
    EXPECT_EQ(countSeenOutside(), 3) << "the final rollback covers only what followed the embedded commit";

    d.startTransaction();
    c().execute("INSERT INTO KORVA.T VALUES (5, 'x')");
    d.commit();
    EXPECT_EQ(countSeenOutside(), 4);
}

// A whole save: the commits of the blocks it runs end nothing, so it is stored once or not at all; inside a
// transaction already open a failure takes back its own work alone.
TEST_F(Sessions, AWholeSaveHoldsTheCommitsOfItsBlocks) {
    db::Database& d = db_->database();
    {
        db::WholeSave s(d);
        c().execute("INSERT INTO KORVA.T VALUES (1, 'cabecalho')");
        c().execute("BEGIN INSERT INTO KORVA.T VALUES (2, 'bloco'); COMMIT; END;");
        EXPECT_EQ(countSeenOutside(), 0) << "the block's commit is held";
        EXPECT_TRUE(d.inTransaction());
    }  // left without its commit: rolled back
    EXPECT_FALSE(d.inTransaction());
    EXPECT_EQ(countSeenOutside(), 0);

    d.startTransaction();
    c().execute("INSERT INTO KORVA.T VALUES (3, 'antes')");
    {
        db::WholeSave s(d);
        c().execute("BEGIN INSERT INTO KORVA.T VALUES (4, 'dentro'); COMMIT; END;");
        EXPECT_EQ(countSeenOutside(), 0) << "nor does it end the transaction around the save";
    }
    {
        db::WholeSave s(d);
        c().execute("INSERT INTO KORVA.T VALUES (5, 'gravada')");
        s.commit();
    }
    EXPECT_TRUE(d.inTransaction());
    EXPECT_EQ(countSeenOutside(), 0);
    d.commit();
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.T WHERE ID IN (3, 5)").toInt(), 2);
    EXPECT_EQ(countSeenOutside(), 2) << "what the failed save wrote is gone, the rest stored";
}

TEST_F(Sessions, FailingBlockLeavesNoneOfItsWork) {
    EXPECT_THROW(c().execute("BEGIN INSERT INTO KORVA.T VALUES (10, 'a'); KORVA.PKG_NADA.FALHA; END;"),
                 db::DatabaseError);
    EXPECT_EQ(countSeenOutside(), 0);
    // With a handler the block goes on and its work stays.
    c().execute("BEGIN INSERT INTO KORVA.T VALUES (11, 'b'); KORVA.PKG_NADA.FALHA; "
                "EXCEPTION WHEN others THEN null; END;");
    EXPECT_EQ(countSeenOutside(), 1);
}

TEST_F(Sessions, AutonomousWriteSurvivesRollbackAndDoesNotWaitForTheOpenTransaction) {
    db::Database& d = db_->database();
    d.startTransaction();
    c().execute("INSERT INTO KORVA.T VALUES (20, 'pending')");  // holds the main file's write lock
    d.autonomous([](db::Connection& log) {
        log.execute("INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                    "VALUES (USER, SYSDATE, 'F_TESTE', 'insert', 'x')");
    });
    EXPECT_EQ(countSeenOutside("KORVA.LOG_KORVA"), 1) << "committed at once, while the transaction is open";
    d.rollback();
    EXPECT_EQ(countSeenOutside("KORVA.LOG_KORVA"), 1);
    EXPECT_EQ(countSeenOutside(), 0);
    auto other = db::Connection::open(db_->path());
    EXPECT_EQ(other->scalar("SELECT USUARIO FROM KORVA.LOG_KORVA").toString(), "FATURISTA");
}

// Reads sharing one engine read: every write inside it still commits at once (a statement of its own, a
// routine's write inside a select, a transaction begun meanwhile), and it ends on every path, an error's
// included, leaving another workstation free to save.
TEST_F(Sessions, ASharedReadWritesNothingOfItsOwnAndEndsOnEveryPath) {
    db::Routine marca;
    marca.name = "KORVA_TESTE.MARCA";
    marca.kind = db::Routine::Kind::Function;
    marca.minArgs = marca.maxArgs = 1;
    marca.fn = [](db::RoutineCall& call) -> QVariant {
        call.connection().execute("INSERT INTO KORVA.T VALUES (:ID, 'rotina')", {{"ID", call.arg(0)}});
        return qint64(1);
    };
    db::RoutineRegistry::instance().add(marca);
    c().registerFunctions();
    db::Database& d = db_->database();
    {
        const db::Connection::SharedRead leitura(c());
        EXPECT_FALSE(d.inTransaction()) << "a shared read is no transaction of the window's";
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.T").toInt(), 0);
        c().execute("INSERT INTO KORVA.T VALUES (1, 'sozinho')");
        EXPECT_EQ(countSeenOutside(), 1) << "a write inside the read commits at once";
        EXPECT_EQ(c().scalar("SELECT KORVA_TESTE.MARCA(2) FROM DUAL").toInt(), 1);
        EXPECT_EQ(countSeenOutside(), 2) << "a routine's write commits when its statement ends";
        d.startTransaction();
        c().execute("INSERT INTO KORVA.T VALUES (3, 'transacao')");
        d.rollback();
        EXPECT_EQ(countSeenOutside(), 2) << "a transaction begun inside the read is the window's own";
    }
    EXPECT_NE(sqlite3_get_autocommit(c().handle()), 0);
    try {
        const db::Connection::SharedRead leitura(c());
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.T").toInt(), 2);
        throw std::runtime_error("falha no meio da leitura");
    } catch (const std::runtime_error&) {
    }
    EXPECT_NE(sqlite3_get_autocommit(c().handle()), 0) << "the read ended with the error";
    auto other = db::Connection::open(db_->path());
    other->begin();
    other->execute("INSERT INTO KORVA.T VALUES (4, 'outro')");
    other->commit();
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.T").toInt(), 3) << "a later read sees the other save";
}

// A routine's result kept for a shared read: the same arguments (values and types) find it again, and no
// write lets it outlive what it read: a statement of its own, a routine's write inside a statement, the
// read's end, or reads without a shared read at all.
TEST_F(Sessions, AResultKeptForASharedReadNeverOutlivesAWrite) {
    static int calls = 0;
    db::Routine conta;
    conta.name = "KORVA_TESTE.CONTA";
    conta.kind = db::Routine::Kind::Function;
    conta.minArgs = conta.maxArgs = 1;
    conta.fn = [](db::RoutineCall& call) -> QVariant {
        if (const QVariant* kept = call.connection().keptResult("KORVA_TESTE.CONTA", call.args())) return *kept;
        ++calls;
        const QVariant n =
            call.connection().scalar("SELECT COUNT(*) FROM KORVA.T WHERE TXT = :T", {{"T", call.arg(0)}});
        call.connection().keepResult("KORVA_TESTE.CONTA", call.args(), n);
        return n;
    };
    db::Routine grava;
    grava.name = "KORVA_TESTE.GRAVA";
    grava.kind = db::Routine::Kind::Function;
    grava.minArgs = grava.maxArgs = 1;
    grava.fn = [](db::RoutineCall& call) -> QVariant {
        call.connection().execute("INSERT INTO KORVA.T VALUES (:ID, '1')", {{"ID", call.arg(0)}});
        return qint64(0);
    };
    db::RoutineRegistry::instance().add(conta);
    db::RoutineRegistry::instance().add(grava);
    c().registerFunctions();
    c().execute("INSERT INTO KORVA.T VALUES (1, '1')");
    const auto count = [&](const char* arg) {
        return c().scalar(QString("SELECT KORVA_TESTE.CONTA(%1) FROM DUAL").arg(arg)).toInt();
    };
    {
        const db::Connection::SharedRead leitura(c());
        EXPECT_EQ(count("'1'"), 1);
        EXPECT_EQ(count("'1'"), 1);
        EXPECT_EQ(calls, 1) << "the same argument finds the kept result";
        EXPECT_EQ(count("1"), 1);
        EXPECT_EQ(calls, 2) << "a number is another argument than its text";
        c().execute("INSERT INTO KORVA.T VALUES (2, '1')");
        EXPECT_EQ(count("'1'"), 2) << "a write of its own ends what was kept";
    }
    {
        const db::Connection::SharedRead leitura(c());
        EXPECT_EQ(count("'1'"), 2);
        const char* const escreveNoMeio =
            "SELECT KORVA_TESTE.CONTA('1') + KORVA_TESTE.GRAVA(3) + KORVA_TESTE.CONTA('1') FROM DUAL";
        EXPECT_EQ(c().scalar(escreveNoMeio).toInt(), 2 + 0 + 3)
            << "a routine's write inside a statement ends what was kept before it";
    }
    calls = 0;
    EXPECT_EQ(count("'1'"), 3);
    EXPECT_EQ(count("'1'"), 3);
    EXPECT_EQ(calls, 2) << "nothing is kept outside a shared read";
    {
        const db::Connection::SharedRead leitura(c());
        EXPECT_EQ(count("'1'"), 3);
    }
    db::Connection::open(db_->path())->execute("INSERT INTO KORVA.T VALUES (4, '1')");
    const db::Connection::SharedRead leitura(c());
    EXPECT_EQ(count("'1'"), 4) << "a new read keeps nothing of the last one's";
}

TEST_F(Sessions, ProcedureOutParametersAndNamedNotation) {
    db::Routine r;
    r.name = "KORVA_TESTE.PKG_T.DOBRA";
    r.kind = db::Routine::Kind::Procedure;
    r.params = {"P_VALOR", "P_RESULTADO"};
    r.maxArgs = 2;
    r.fn = [](db::RoutineCall& call) {
        call.setOut(1, call.number(0) * 2);
        return QVariant();
    };
    db::RoutineRegistry::instance().add(r);
    db::Params p;
    p.add("v", 21);
    p.add("r").setDirection(db::ParamDirection::Output);
    c().execute("BEGIN korva_teste.pkg_t.dobra(p_resultado => :r, p_valor => :v); END;", &p);
    EXPECT_DOUBLE_EQ(p.byName("r").asFloat(), 42.0);
}

// A second workstation on the same file, with no patience (busy timeout 0) so that a wait shows as a refusal.
TEST_F(Sessions, ASaveHoldsTheWriteLockFromItsStartAndAnotherWorkstationIsRefusedWithOneMessage) {
    db::Database& d = db_->database();
    auto outra = db::Connection::open(db_->path());
    sqlite3_busy_timeout(outra->handle(), 0);
    d.startTransaction();
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.T").toInt(), 0);  // a save that reads first
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM KORVA.T").toInt(), 0) << "reads never wait";
    const struct {
        const char* caso;
        std::function<void()> escrita;
    } escritas[] = {
        {"a statement", [&] { outra->execute("INSERT INTO KORVA.T VALUES (90, 'outra')"); }},
        {"a transaction", [&] { outra->begin(); }},
        {"a block", [&] { outra->execute("BEGIN INSERT INTO KORVA.T VALUES (91, 'bloco'); END;"); }},
        {"a sequence", [&] { outra->scalar("SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL"); }},
    };
    for (const auto& e : escritas) {
        try {
            e.escrita();
            ADD_FAILURE() << e.caso << " did not wait for the open save";
        } catch (const db::DatabaseError& erro) {
            EXPECT_EQ(erro.code(), SQLITE_BUSY) << e.caso;
            EXPECT_EQ(erro.text(), db::kBusyText) << e.caso;
        }
        EXPECT_FALSE(outra->inTransaction()) << e.caso;
    }
    // The save that read first still writes: no other write came between its read and its write.
    c().execute("INSERT INTO KORVA.T VALUES (1, 'salva')");
    d.commit();
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM KORVA.T").toInt(), 1) << "none of the refused writes stayed";
    // Once the save is committed the other workstation's number is taken and kept.
    const qint64 numero = outra->scalar("SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL").toLongLong();
    EXPECT_EQ(c().scalar("SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL").toLongLong(), numero + 1);
}

// A block judged by what it does: one that only reads (session switches, reads, assignments) runs while another
// workstation's save holds the write lock; one that writes anywhere in it, a handler or a nested block included,
// or calls a routine that may write, waits its turn (no patience here: it is refused) and leaves nothing.
TEST_F(Sessions, ABlockThatOnlyReadsRunsWhileAnotherWorkstationSaves) {
    db::Routine grava;
    grava.name = "KORVA_TESTE.PKG_LEITURA.GRAVA";
    grava.kind = db::Routine::Kind::Procedure;
    grava.maxArgs = 1;
    grava.fn = [](db::RoutineCall& call) {
        call.connection().execute("INSERT INTO KORVA.T VALUES (:I, 'rotina')", {{"I", call.arg(0)}});
        return QVariant();
    };
    db::RoutineRegistry::instance().add(grava);
    auto outra = db::Connection::open(db_->path());
    sqlite3_busy_timeout(outra->handle(), 0);
    db::Database& d = db_->database();
    d.startTransaction();
    c().execute("INSERT INTO KORVA.T VALUES (1, 'salva')");  // the save holds the write lock
    const struct {
        const char* bloco;
        bool soLe;
    } casos[] = {
        {"BEGIN NULL; END;", true},
        {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(3); :E := KORVA.PKG_KORVA.GET_EMPRESA; END;", true},
        {"BEGIN korva.pkg_rpl.enable_replication_mode; korva.pkg_rpl.disable_replication_mode; COMMIT; END;", true},
        {"BEGIN SELECT COUNT(*) FROM KORVA.T WHERE TXT = NVL(:E, 'x'); END;", true},
        {"BEGIN UPDATE KORVA.T SET TXT = 'outra'; END;", false},
        {"BEGIN BEGIN DELETE FROM KORVA.T; END; END;", false},
        {"BEGIN NULL; EXCEPTION WHEN OTHERS THEN INSERT INTO KORVA.T VALUES (92, 'h'); END;", false},
        {"BEGIN :E := KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL; END;", false},
        {"BEGIN korva_teste.pkg_leitura.grava(93); END;", false},
    };
    for (const auto& caso : casos) {
        db::Params p;
        p.add("E");
        try {
            outra->execute(caso.bloco, &p);
            EXPECT_TRUE(caso.soLe) << caso.bloco << " did not wait for the open save";
        } catch (const db::DatabaseError& erro) {
            EXPECT_FALSE(caso.soLe) << caso.bloco << ": " << erro.text().toStdString();
            EXPECT_EQ(erro.text(), db::kBusyText) << caso.bloco;
        }
        EXPECT_FALSE(outra->inTransaction()) << caso.bloco;
    }
    EXPECT_EQ(outra->sessionValue("EMPRESA").toInt(), 3) << "the session switch took effect";
    d.commit();
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) || TXT FROM KORVA.T").toString(), "1salva") << "no refused block wrote";
}

TEST_F(Sessions, EngineErrorsCarryCodeAndText) {
    c().execute("INSERT INTO KORVA.T VALUES (1, 'a')");
    try {
        c().execute("INSERT INTO KORVA.T VALUES (1, 'b')");
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_NE(e.code(), 0);
        EXPECT_TRUE(e.text().contains("UNIQUE")) << e.text().toStdString();
    }
    EXPECT_EQ(c().scalar("SELECT korva.pkg_erro.mensagem_erro('UNIQUE constraint failed: T.ID') FROM DUAL")
                  .toString(),
              "Registro já cadastrado. Verifique os dados informados.");
    EXPECT_EQ(c().scalar("SELECT korva.pkg_erro.mensagem_erro('ORA-20001: Pedido fechado.\nORA-06512: at line 3') "
                         "FROM DUAL")
                  .toString(),
              "Pedido fechado.");
}

}  // namespace

// SYSDATE is one instant for a whole statement, however many rows it reads and however the clock moves
// meanwhile; a statement a routine runs for a row is a statement of its own, with the instant of its start.
TEST_F(Sessions, SysdateIsOneInstantPerStatement) {
    const korva::test::OnDay day(QDate(2027, 3, 1));
    db::Routine r;
    r.name = "KORVA_TESTE.UM_DIA_DEPOIS";
    r.kind = db::Routine::Kind::Function;
    r.minArgs = r.maxArgs = 1;
    r.fn = [](db::RoutineCall& call) {
        db::setNow(db::localNow().addDays(1));
        return call.connection().scalar("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL");
    };
    db::RoutineRegistry::instance().add(r);
    c().registerFunctions();
    const db::ResultSet rs = c().select(
        "SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') AGORA, KORVA_TESTE.UM_DIA_DEPOIS(N) DENTRO, "
        "TO_CHAR(SYSDATE, 'YYYY-MM-DD') DEPOIS FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL "
        "UNION ALL SELECT 3 FROM DUAL)");
    ASSERT_EQ(rs.rows.size(), 3);
    const QStringList dentro = {"2027-03-02", "2027-03-03", "2027-03-04"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rs.rows[i].value(0).toString(), "2027-03-01") << "row " << i + 1;
        EXPECT_EQ(rs.rows[i].value(2).toString(), "2027-03-01") << "row " << i + 1 << ", after the clock moved";
        EXPECT_EQ(rs.rows[i].value(1).toString(), dentro[i]) << "the routine's own statement, row " << i + 1;
    }
    EXPECT_EQ(c().scalar("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL").toString(), "2027-03-04")
        << "the next statement reads the clock again";
}
