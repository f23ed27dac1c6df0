// The global routines on the real tables of a fresh demo database.
#include <gtest/gtest.h>

#include <QSysInfo>

#include "framework/korva.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "tests/support/temp_database.h"

namespace {

// Gives each test a fresh database, so sequences, lists and settings changed by one test are not
// seen by the next.
class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        // The switch is global and outlives the database, so it is turned off before and after
        // each test; a test that fails halfway cannot leave logging on.
        LogAuditoriaAtivo = false;
    }
    void TearDown() override { LogAuditoriaAtivo = false; }
    db::Connection& c() { return db_->database().connection(); }
    // Counts through a second connection, which sees only committed rows. A log row still waiting
    // in the caller's transaction would not be counted.
    qint64 logRows() {
        auto other = db::Connection::open(db_->path());
        return other->scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA").toLongLong();
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(Routines, ConfigurationCompanyUserAndServerTime) {
    // The three results differ: a stored value, null for an empty column, and an exception for a
    // column that does not exist. ParametroContabil() below returns null for an unknown name
    // instead.
    EXPECT_EQ(ValorConfiguracao("ativa_log_auditoria").toInt(), 0);
    EXPECT_TRUE(ValorConfiguracao("imprime_nota_saida").isNull());
    EXPECT_THROW(ValorConfiguracao("coluna_que_nao_existe"), db::DatabaseError);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    EXPECT_EQ(NomeEmpresa(1), "FRIGORÍFICO VALE DO BOI LTDA");
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RamoAtividadeEmpresa(1), "Abate de bovinos");
    EXPECT_EQ(RamoAtividadeEmpresa(99), "");
    EXPECT_EQ(UsuarioBanco(), "FATURISTA");
    EXPECT_EQ(CodigoUsuarioBanco(), 41);
    EXPECT_EQ(NomeBancoDados(), "FRIGOVALE");
    EXPECT_LE(qAbs(DataHoraServidor().secsTo(db::serverNow())), 5);
    // The second argument chooses which of the parameter's values is read: the same name gives 1
    // as a number and "FRIGOVALE" as text.
    EXPECT_EQ(ParametroContabil("EMPRESA_CONTABIL", "n").toInt(), 1);
    EXPECT_EQ(ParametroContabil("EMPRESA_CONTABIL", " ").toString(), "FRIGOVALE");
    EXPECT_EQ(ParametroContabil("INICIO_CONTABILIZACAO_ONLINE", "Data").toDateTime().date(), QDate(2024, 1, 1));
    EXPECT_TRUE(ParametroContabil("NAO_EXISTE", "C").isNull());
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    // With no permission row the access is granted. Only the explicit 'N' inserted next refuses
    // it, and it is found although the form is registered in capitals.
    EXPECT_TRUE(PermissaoAcesso("print", "F_RelatorioQualquer"));
    c().execute("INSERT INTO KORVA.PERMISSAO_ACESSO (USUARIO, FORMULARIO, ACAO, PERMITIDO) "
                "VALUES ('FATURISTA', 'F_RELATORIO', 'print', 'N')");
    EXPECT_FALSE(PermissaoAcesso("print", "F_Relatorio"));
}

TEST_F(Routines, LookupsBindTheirValues) {
    EXPECT_EQ(BuscaValor("KORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", 1.0).toString(), "Frigovale");
    EXPECT_TRUE(BuscaValor("KORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", 77.0).isNull());
    // A value with a quote is a value, never SQL.
    EXPECT_TRUE(BuscaValor("ALL_USERS", "USER_ID", "USERNAME", "", QString("X' OR '1'='1")).isNull());
    db::Params extra;
    // The extra condition brings its own named parameter, which is bound beside the key value.
    extra.add("UF", "MS");
    EXPECT_EQ(BuscaValor("KORVA_FIS.EMPRESA", "CIDADE || '-' || UF", "CODIGO_EMPRESA", "UF = :UF", 1.0, extra)
                  .toString(),
              "Campo Grande-MS");
    auto reg = BuscaRegistro("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL, UF, LOGOTIPO", "CODIGO_EMPRESA", "", 1);
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->byName("uf").asString(), "MS");
    // An empty logo reads as an empty string, whereas a record that is not found gives no result
    // at all, as the last check shows.
    EXPECT_EQ(reg->byName("LOGOTIPO").asString(), "");
    EXPECT_FALSE(BuscaRegistro("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", 5));
}

TEST_F(Routines, SequencesAndTheirErrors) {
    c().execute("CREATE SEQUENCE KORVA.SEQ_TESTE START WITH 7");
    // Spaces around the name and its letter case do not matter: both calls draw from the same
    // sequence, 7 and then 8.
    EXPECT_EQ(ProximoSequencial(" KORVA.SEQ_TESTE "), 7);
    EXPECT_EQ(ProximoSequencial("korva.seq_teste"), 8);
    try {
        ProximoSequencial("  KORVA.SEQ_NENHUMA ");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Sequence KORVA.SEQ_NENHUMA não existe!");
    }
    // Text that is not a plain sequence name is refused with an exception.
    EXPECT_THROW(ProximoSequencial("dual; drop table x"), std::runtime_error);
    // Another workstation's save holding the file is said as such, not as a missing sequence.
    auto outra = db::Connection::open(db_->path());
    outra->begin();
    // With no waiting time the locked file is reported at once instead of after a delay.
    sqlite3_busy_timeout(c().handle(), 0);
    try {
        ProximoSequencial("KORVA.SEQ_TESTE");
        ADD_FAILURE() << "took a number while another save held the file";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), db::kBusyText);
    }
    outra->rollback();
    // The number after 8 is 9, so the failed attempts used none up.
    EXPECT_EQ(ProximoSequencial("KORVA.SEQ_TESTE"), 9);
}

// The check goes by the exact type held in the variant, not by whether the value would fit: int,
// short, double, text and date are taken, while bool, 64-bit, unsigned and signed char values are
// refused.
TEST_F(Routines, IdListsTakeOnlyTheirTypes) {
    LimpaClausulaIn(5);
    InsereClausulaIn(5, 42);
    InsereClausulaIn(5, 2.5);
    InsereClausulaIn(5, QString("ABC"));
    InsereClausulaIn(5, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    InsereClausulaIn(5, QVariant::fromValue<short>(-7));
    const QVariant invalid[] = {QVariant(true), QVariant(qint64(1)), QVariant(), QVariant(uint(3)),
                                QVariant::fromValue<ushort>(3), QVariant::fromValue<signed char>(2)};
    for (const QVariant& v : invalid) {
        try {
            InsereClausulaIn(5, v);
            ADD_FAILURE() << "accepted " << v.typeName();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    // Ordered by ROWID to get the rows as inserted, so each index below matches one call above.
    // Five rows also prove that the refused values left nothing behind. Each value fills one
    // column and the others stay null.
    db::ResultSet rs = c().select(
        "SELECT NUMERO, TO_CHAR(DATA, 'DD/MM/YYYY'), CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5 ORDER BY ROWID");
    ASSERT_EQ(rs.rows.size(), 5);
    EXPECT_EQ(rs.rows[0][0].toDouble(), 42);
    EXPECT_EQ(rs.rows[1][0].toDouble(), 2.5);
    EXPECT_EQ(rs.rows[2][2].toString(), "ABC");
    EXPECT_TRUE(rs.rows[3][0].isNull());
    EXPECT_EQ(rs.rows[3][1].toString(), "01/03/2026");
    EXPECT_TRUE(rs.rows[3][2].isNull());
    EXPECT_EQ(rs.rows[4][0].toDouble(), -7);
    // A list is visible to the session's queries as a sub-select.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM DUAL WHERE 42 IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN "
                         "WHERE CHAVE = 5)")
                  .toInt(),
              1);
    LimpaClausulaIn(5);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN").toInt(), 0);
}

// Two switches must agree: the global flag has to be on and the setting has to be 0. The steps try
// each one alone before both together.
TEST_F(Routines, AuditLogIsWrittenOnlyWhenSwitchedOnAndNeverTouchesTheCallersWork) {
    QString obs = "Nota 123 alterada";
    GravaLogAuditoria(obs, "update", "F_Teste");
    EXPECT_EQ(logRows(), 0) << "no browse window created yet";

    LogAuditoriaAtivo = true;
    c().execute("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 1");
    GravaLogAuditoria(obs, "update", "F_Teste");
    EXPECT_EQ(logRows(), 0) << "1 switches the log off";

    c().execute("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0");
    db::Database& d = db_->database();
    // Opens the caller's transaction with a pending insert, so the log is written in the middle of
    // unfinished work.
    d.startTransaction();
    c().execute("INSERT INTO KORVA.PARAMETERS (NAME, VALUE) VALUES ('pendente', 'x')");
    GravaLogAuditoria(obs, "update", "F_Teste");
    // Seen from another connection while the caller has not committed, so the log row was
    // committed on its own. The rollback that follows removes the pending parameter but not this
    // row.
    EXPECT_EQ(logRows(), 1);
    d.rollback();
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS WHERE NAME = 'pendente'").toInt(), 0)
        << "the log write committed none of the caller's work";
    auto other = db::Connection::open(db_->path());
    db::ResultSet rs = other->select("SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM KORVA.LOG_KORVA");
    EXPECT_EQ(rs.rows[0][0].toString(), "FATURISTA");
    EXPECT_EQ(rs.rows[0][1].toString(), "F_Teste");
    EXPECT_EQ(rs.rows[0][3].toString(), obs);
}

// The flag is on and the setting is left as the fresh database has it, so the user name alone
// keeps the row out.
TEST(RoutinesKorvaUser, SchemaOwnerIsNotLogged) {
    korva::test::TempDatabase db(true, "KORVA");
    LogAuditoriaAtivo = true;
    QString obs = "x";
    GravaLogAuditoria(obs, "insert", "F_Teste");
    LogAuditoriaAtivo = false;
    EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA").toInt(), 0);
}

TEST(SqlText, ReplacingAndSwitchingBlocks) {
    // Replaced text is not searched again: three letters become six. Searching it again would
    // never end, as each "a" brings a new one.
    EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    EXPECT_EQ(SubstituiTexto("Abc abc", "abc", "x"), "Abc x");
    EXPECT_EQ(TextoEmUmaLinha("  select *\r\n   from t \n where 1 = 1  "), "select * from t where 1 = 1");
    EXPECT_EQ(RemoveCaracteresEspeciais("Ação! <a>: b? Ç"), "Aão a b ");
    EXPECT_EQ(NomeMes(3), "Março");
    EXPECT_EQ(NomeMes(12), "Dezembro");

    // A switched-off block sits inside one SQL comment, with its parameters written with a double
    // colon. Switching it on closes the comment around the markers only, and "::A" becomes ":A".
    const QString inactive = "SELECT * FROM T WHERE 1 = 1\n/*CRITERIO-01(R) AND A = ::A CRITERIO-01(R)*/\n"
                             "/*CRITERIO-01(R) AND B = ::B CRITERIO-01(R)*/";
    const QString active = AlternaBlocosTexto(inactive, {"CRITERIO-01"}, true);
    EXPECT_EQ(active, "SELECT * FROM T WHERE 1 = 1\n/*CRITERIO-01(I)*/ AND A = :A /*CRITERIO-01(F)*/\n"
                      "/*CRITERIO-01(I)*/ AND B = :B /*CRITERIO-01(F)*/");
    // Switching off must give back exactly the first text, so a query can be switched any number
    // of times.
    EXPECT_EQ(AlternaBlocosTexto(active, {"CRITERIO-01"}, false), inactive);
    // A block that is off asks for no parameters, so the caller need not bind any for it.
    EXPECT_EQ(db::parseParameterNames(inactive), QStringList());
    EXPECT_EQ(db::parseParameterNames(active), (QStringList{"A", "B"}));
}

TEST(Workstation, ClientNameOrTheComputersName) {
    // The expected fallback: the machine's name up to the first dot, cut to 15 characters, in
    // capitals.
    const QString computer = QSysInfo::machineHostName().section('.', 0, 0).left(15).toUpper();
    struct {
        const char* client;
        QString expected;
    } cases[] = {{"ESTACAO07", "ESTACAO07"}, {"ABC", computer},       {"Console", computer},
                 {"", computer},             {"PC?12", computer},     {"  caixa02 ", "CAIXA02"}};
    for (const auto& c : cases) {
        qputenv("ClientName", c.client);
        EXPECT_EQ(NomeEstacao(), c.expected) << c.client;
    }
    // The variable belongs to the whole process, so it is removed for the tests that run later.
    qunsetenv("ClientName");
}

TEST_F(Routines, RecordChangedComparesTextsAndBlobs) {
    c().execute("CREATE TABLE KORVA.R (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER, FOTO BLOB)");
    c().execute("INSERT INTO KORVA.R VALUES (1, 'a', 1.5, NULL)");
    db::Query q;
    q.setSql("SELECT * FROM KORVA.R");
    q.cachedUpdates = true;
    // A missing or closed query counts as unchanged, so callers may ask before anything is open.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q));
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("VALOR").setValue(1.5);
    EXPECT_FALSE(RegistroAlterado(&q)) << "same value";
    q.fieldByName("NOME").setAsString("b");
    EXPECT_TRUE(RegistroAlterado(&q));
    // Undoes the text change, so the next check depends on the blob alone.
    q.cancel();
    q.edit();
    q.fieldByName("FOTO").setAsBytes("xyz");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
    q.insert();
    // A new row counts as changed only once a field is filled in, not by being inserted.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("NOME").setAsString("c");
    EXPECT_TRUE(RegistroAlterado(&q));
}

}  // namespace
