// The stored-procedure component: routines found by any spelling, in/out parameters, function results.
#include <gtest/gtest.h>

#include "platform/db/routine_registry.h"
#include "platform/db/stored_proc.h"
#include "tests/platform/db/dataset_fixture.h"

namespace {

using korva::test::DatasetTest;

void registerTestRoutines() {
    // The registry is one shared instance and both tests call this function, so the flag keeps the
    // routines from being added twice in a run.
    static bool done = false;
    if (done) return;
    done = true;
    db::Routine proc;
    proc.name = "KORVA_TESTE.PKG_SP.SITUACAO_TESTE_SP";
    proc.kind = db::Routine::Kind::Procedure;
    proc.params = {"P_SITUACAO", "P_DESCRICAO", "P_CONTADOR"};
    proc.maxArgs = 3;
    // Arguments are numbered from 0 in the order of params. Argument 1 is only written, while
    // argument 2 is read and written back one higher, so 41 comes out as 42.
    proc.fn = [](db::RoutineCall& call) {
        const QString s = call.text(0);
        call.setOut(1, s == "A" ? "Ativo" : s == "I" ? "Inativo" : "Desconhecido");
        call.setOut(2, call.number(2) + 1);  // in/out
        return QVariant();
    };
    db::RoutineRegistry::instance().add(proc);

    db::Routine fn;
    fn.name = "KORVA_TESTE.F_VALOR_PRODUTO";
    fn.kind = db::Routine::Kind::Function;
    fn.params = {"P_ID"};
    // Equal bounds mean exactly one argument.
    fn.minArgs = fn.maxArgs = 1;
    fn.fn = [](db::RoutineCall& call) {
        // The query runs on the caller's own connection, so it sees the same data as the test; an
        // unknown ID yields null.
        return call.connection().scalar("SELECT VALOR FROM KORVA.PROD WHERE ID = :ID", {{"ID", call.arg(0)}});
    };
    db::RoutineRegistry::instance().add(fn);
}

TEST_F(DatasetTest, StoredProcedureWithInOutAndInOutParameters) {
    registerTestRoutines();
    db_->database().connection().registerFunctions();
    // The same routine is reached by its full name, by package and routine in lower case, and by
    // the routine name alone in mixed case.
    for (const char* name :
         {"KORVA_TESTE.PKG_SP.SITUACAO_TESTE_SP", "pkg_sp.situacao_teste_sp", "Situacao_Teste_Sp"}) {
        db::StoredProc sp(&db_->database());
        sp.storedProcName = name;
        // Preparing fills the parameter list from the routine's declaration, so paramByName works
        // below without any add.
        sp.prepare();
        ASSERT_EQ(sp.params().names(), (QStringList{"P_SITUACAO", "P_DESCRICAO", "P_CONTADOR"})) << name;
        sp.paramByName("P_SITUACAO").setAsString("I");
        sp.paramByName("P_DESCRICAO").setDirection(db::ParamDirection::Output);
        sp.paramByName("P_CONTADOR").setDirection(db::ParamDirection::InputOutput);
        sp.paramByName("P_CONTADOR").setAsInteger(41);
        sp.execProc();
        EXPECT_EQ(sp.paramByName("P_DESCRICAO").asString(), "Inativo") << name;
        EXPECT_EQ(sp.paramByName("P_CONTADOR").asInteger(), 42) << name;
        EXPECT_EQ(sp.paramByName("P_SITUACAO").asString(), "I") << name;
        // A procedure leaves the result invalid, unlike a function that returns null.
        EXPECT_FALSE(sp.result().isValid()) << name;
    }

    // Parameters under other names go by position.
    db::StoredProc byPos(&db_->database());
    byPos.storedProcName = "pkg_sp.situacao_teste_sp";
    // No prepare here: the list is built by hand, and since no name matches the routine's own, the
    // order of the adds decides which argument each one becomes.
    byPos.params().add("SIT", "A");
    byPos.params().add("DESCR").setDirection(db::ParamDirection::Output);
    byPos.params().add("N", 0).setDirection(db::ParamDirection::InputOutput);
    byPos.execProc();
    EXPECT_EQ(byPos.paramByName("DESCR").asString(), "Ativo");

    db::StoredProc missing(&db_->database());
    missing.storedProcName = "pkg_sp.nao_existe";
    EXPECT_THROW(missing.execProc(), db::DatabaseError);
}

TEST_F(DatasetTest, StoredFunctionGivesItsResult) {
    registerTestRoutines();
    db_->database().connection().registerFunctions();
    db::StoredProc f(&db_->database());
    f.storedProcName = "f_valor_produto";
    f.prepare();
    // A function gets an extra parameter named Result ahead of its own arguments.
    EXPECT_EQ(f.params().names(), (QStringList{"Result", "P_ID"}));
    f.paramByName("P_ID").setAsInteger(4);
    f.execProc();
    EXPECT_DOUBLE_EQ(f.result().toDouble(), 9.75);
    EXPECT_DOUBLE_EQ(f.paramByName("Result").asFloat(), 9.75);
    // The object is run again without a second prepare, and the null must replace the 9.75 left by
    // the first run.
    f.paramByName("P_ID").setAsInteger(99);
    f.execProc();
    EXPECT_TRUE(f.result().isNull());
}

}  // namespace
