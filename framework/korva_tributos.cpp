/*
 * Answers tax questions for note items by querying the module's default database, with little tax
 * logic of its own. Most functions run one query through conexao() and turn a missing row into a
 * neutral answer such as 0, an empty string or a null. The reform functions call the package
 * KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO, by SQL or, in CalculaIBSCBS, through a routine found
 * in the registry. They differ in how they fail: the two queries about the reform's dates swallow
 * errors, the rule check shows them, and CalculaIBSCBS lets them reach the caller. No state is
 * kept between calls.
 */
#include "framework/korva_tributos.h"

#include <QApplication>
#include <QPalette>
#include <stdexcept>

#include "framework/korva.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/routine_registry.h"
#include "platform/dbroutines/pkg_reforma_tributaria_consumo.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/prompter.h"

namespace {

// Looked up on each call rather than cached, so a query uses the connection the default database
// has at that moment.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Brings a date that may arrive as a date, a date-time, text or a number to a QDate. Null gives an
// invalid QDate, and so does text in another form, so callers must test isValid() before
// comparing.
QDate comoData(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // Only the first ten characters count, so a time after the date is ignored: "01/02/2026
    // 08:30:00" is read as 1 February 2026.
    if (v.typeId() == QMetaType::QString) return QDate::fromString(v.toString().trimmed().left(10), "dd/MM/yyyy");
    // Anything else is taken as a numeric day count, which db::fromJulian converts.
    return db::fromJulian(v.toDouble()).date();
}

}  // namespace

QVariant OperacaoSTDIEF(const QString& tiposNatureza, double naturezaOperacao, double valorImposto) {
    // The kinds are joined into the SQL text because a bind variable stands for one value, not for
    // an IN list; the code and the tax value are bound. The decode picks the column: 0 reads
    // operacao_st_dief_sem, any other value operacao_st_dief.
    const db::ResultSet rs = conexao().select(
        "select decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao\n"
        "  from korva_mat.natureza_operacao o\n"
        " where o.tipo_natureza in (" + tiposNatureza + ")\n"
        "   and o.codigo_natureza_operacao = :p_natureza",
        {{"p_valorImposto", valorImposto}, {"p_natureza", naturezaOperacao}});
    // A null result can mean that no row matched or that the chosen column is null; the caller
    // cannot tell the two apart. If several rows match, the first one counts.
    return rs.rows.isEmpty() ? QVariant() : rs.rows.first().first();
}

bool CSTMonofasico(const QString& cst) {
    const int monofasica = conexao()
                               .scalar("select nvl(tributacao_monofasica, 0) from korva_fis.situacao_tributaria "
                                       "where codigo_situacao_tributaria = :cst",
                                       {{"cst", cst}})
                               .toInt();
    // Both conditions must hold: the table marks the situation as monophasic, and the code has at
    // least three characters. A bare "61" is refused here, while a marked "061" goes on to the
    // test of its ending.
    if (monofasica != 1 || cst.size() < 3) return false;
    bool ok = false;
    // Compared as a number, so the ending "02" becomes 2. An ending that is not numeric clears ok
    // and gives false.
    const int final = cst.right(2).toInt(&ok);
    return ok && (final == 2 || final == 15 || final == 53 || final == 61);
}

int ProdutoTributacaoMonofasica(const QString& tipo, double sequencialProduto) {
    // The database function takes the product first and the kind second, the reverse of this
    // function's own parameters. The binds go by name, so keep each name with its value.
    return conexao()
        .scalar("select korva_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica(:produto, :tipo) "
                "from korva.dual",
                {{"produto", sequencialProduto}, {"tipo", tipo}})
        .toInt();
}

QString UnidadeTributavelProduto(double sequencialProduto) {
    // The inner join yields no row for a product without a fiscal classification, just as for an
    // unknown product.
    return conexao()
        .scalar("select c.unidade_tributavel from korva_ven.produto p, korva_fis.classificacao_fiscal c\n"
                " where p.sequencial_produto = :produto\n"
                "   and c.id_classificacao_fiscal = p.id_classificacao_fiscal",
                {{"produto", sequencialProduto}})
        .toString();
}

int SomaIPIBaseICMS(const QString& codigoProduto, double categoria, double cliente) {
    // Selecting from the product table turns the product code into the sequential number the
    // package function expects, all in one query. An unknown code therefore returns no row, and
    // the function is not evaluated.
    const db::ResultSet rs = conexao().select(
        "select korva_mat.pkg_item_nota_servico.soma_ipi_base_calculo_icms(:categoria, :cliente,\n"
        "       p.sequencial_produto) soma\n"
        "  from korva_ven.produto p\n"
        " where p.codigo_produto = :codigo",
        {{"categoria", categoria}, {"cliente", cliente}, {"codigo", codigoProduto}});
    return rs.rows.isEmpty() ? 0 : rs.rows.first().first().toInt();
}

void HabilitaDiferimento(const QString& cst, ui::DBEdit* edit, int diferimento) {
    // Only -1 with a situation code triggers the lookup. With an empty code, -1 stays as it is and
    // closes the edit below, since only 1 opens it.
    if (diferimento == -1 && !cst.isEmpty()) {
        const QVariant v = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DIFERIMENTO", "CODIGO_SITUACAO_TRIBUTARIA",
                                      "", cst);
        bool ok = false;
        diferimento = v.toString().toInt(&ok);
        // A flag that does not convert to an integer, an empty one included, raises an error
        // before the edit is touched.
        if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(v.toString()).toStdString());
    }
    if (diferimento == 1) {
        // Opening changes only the control; the value already in the field is kept.
        edit->setEnabled(true);
        edit->setColor(Qt::white);
        return;
    }
    edit->setEnabled(false);
    if (db::Field* f = edit->field()) {
        db::Query* q = f->dataSet();
        // A dataset that is only browsing must enter edit mode before the field can be written;
        // one already inserting or editing is left in its state. Nothing is posted here, so the
        // zero stays pending in the record.
        if (q->state() == db::DataSetState::Browse) q->edit();
        f->setValue(0);
    }
    edit->setColor(QApplication::palette().color(QPalette::Window));
}

void DadosCombustivelANP(double& aliquotaAdrem, double& indiceMistura, const QDateTime& dataEntrada,
                         double codigoMaterial) {
    // Cleared before the query so that values from an earlier item cannot survive when no fuel row
    // is found.
    aliquotaAdrem = 0;
    indiceMistura = 0;
    // The blend index comes from the product when the material's type is 'P', otherwise from the
    // material. The validity period includes both end days, and a null limit leaves that side
    // open. The entry's time is cut off: an entry on 31/05 at 14:30 still matches a period ending
    // 31/05 at midnight.
    const db::ResultSet rs = conexao().select(
        "select c.adrem_icms, decode(m.tipo, 'P', p.indice_mistura, m.indice_mistura) indice_mistura\n"
        "  from korva_mat.material m, korva_ven.produto p, korva_fis.combustiveis_trib_monofasic c\n"
        " where m.codigo_material = :material\n"
        "   and p.codigo_material = m.codigo_material\n"
        "   and p.unidade_medida = m.unidade_medida\n"
        "   and c.codigo_produto_anp = p.codigo_produto_anp\n"
        "   and trunc(:data) >= nvl(c.inicio_vigencia, trunc(:data))\n"
        "   and trunc(:data) <= nvl(c.fim_vigencia, trunc(:data))",
        {{"material", codigoMaterial}, {"data", dataEntrada}});
    if (rs.rows.isEmpty()) return;
    // If several rows match, the first one is used; a null column converts to 0.
    aliquotaAdrem = rs.rows.first()[0].toDouble();
    indiceMistura = rs.rows.first()[1].toDouble();
}

QString RegiaoUFCliente(double codigoCliente) {
    const QString uf =
        conexao()
            .scalar("select uf from korva_fin.cliente where codigo_cliente = :cliente", {{"cliente", codigoCliente}})
            .toString();
    // Without a state there is nothing to look up, so the second query is skipped.
    if (uf.trimmed().isEmpty()) return {};
    return conexao().scalar("select codigo_regiao_uf from korva_mat.estado where uf = :uf", {{"uf", uf}}).toString();
}

bool ConsultaSefazEntidade(double idEntidade) {
    // Id 0 stands for no entity, so nothing can exclude it and no query is run.
    if (idEntidade == 0) return true;
    const QVariant ignorar = conexao().scalar(
        "select nvl(ignorar_consulta_sefaz, 0) from korva_ven.entidade where id_entidade = :entidade",
        {{"entidade", idEntidade}});
    // Null here means that no flag was read, since the query itself turns a null flag into 0; the
    // entity is then consulted. Any flag other than 0 excludes it.
    return ignorar.isNull() || ignorar.toDouble() == 0;
}

bool ConsultarSEFAZ(const QString& origem, double empresa, double idEntidade) {
    // The position in this list is the column index in the query below, so both must keep the same
    // order: "ROMANEIO" has index 2 and reads consultar_sefaz_romaneio. A new origin needs its
    // name and its column at the same position.
    static const QStringList origens = {"ENTIDADE",  "PEDIDO",       "ROMANEIO",     "EXPEDICAO",
                                        "FATSAIDA",  "OCORIGINACAO", "FATORIGINACAO"};
    // A company of 0 or null is replaced in the SQL by the session's company from get_empresa.
    const db::ResultSet rs = conexao().select(
        "select consultar_sefaz_cadastro, consultar_sefaz_pedido, consultar_sefaz_romaneio,\n"
        "       consultar_sefaz_expedicao, consultar_sefaz_fat_saida, consultar_sefaz_oc_originacao,\n"
        "       consultar_sefaz_fat_originacao\n"
        "  from korva_ven.parametros\n"
        " where codigo_empresa = decode(nvl(:empresa, 0), 0, korva.pkg_korva.get_empresa, :empresa)",
        {{"empresa", empresa}});
    const int indice = origens.indexOf(origem);
    // An unlisted origin gives index -1 and must be refused before the index is used. The match is
    // case-sensitive.
    if (rs.rows.isEmpty() || indice < 0) return false;
    const QVariant flag = rs.rows.first()[indice];
    // The entity is queried only once the company's flag is exactly 1, because && stops at the
    // first false term.
    return !flag.isNull() && flag.toDouble() == 1 && ConsultaSefazEntidade(idEntidade);
}

bool ReformaTributariaAtiva(const QDate& dataReferencia) {
    try {
        // The server's date is used, not the workstation's. It is read inside the try, so a
        // failure to get it also answers false.
        const QDate data = dataReferencia.isValid() ? dataReferencia : db::serverNow().date();
        return conexao()
                   .scalar("select korva_fis.pkg_reforma_tributaria_consumo.reforma_tributaria_ativa(:data) "
                           "tributaria_ativa from korva.dual",
                           {{"data", data}})
                   .toInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

QDate InicioReformaTributaria() {
    try {
        const QDate d = comoData(conexao().scalar(
            "select korva_fis.pkg_reforma_tributaria_consumo.inicio_vigor_ref_tributaria from korva.dual"));
        // An invalid date falls through to the same far-future default as an exception, so callers
        // always get a date they can compare.
        if (d.isValid()) return d;
    } catch (const std::exception&) {
    }
    return QDate(2999, 12, 31);
}

void ValidaRegrasReformaTributaria(const QString& ufDestino, const QString& idCidade, const QString& idCnae,
                                   const QString& idClassificacaoFiscal, const QDateTime& dataEmissao,
                                   const QString& idEntidade, int itemDevolucao) {
    // The start comes from the configuration value, not from InicioReformaTributaria. Without a
    // valid one no item is checked; an item issued on the start day itself is.
    const QDate inicio = comoData(ValorConfiguracao("INICIO_REFORMA_TRIBUTARIA"));
    if (!inicio.isValid() || dataEmissao.date() < inicio) return;
    try {
        db::Params p;
        p.add("P_UF_DESTINO", ufDestino);
        p.add("P_ID_CIDADE", idCidade);
        p.add("P_ID_CNAE", idCnae);
        p.add("P_ID_CLASSIFICACAO_FISCAL", idClassificacaoFiscal);
        p.add("P_DATA_EMISSAO").setAsDateTime(dataEmissao);
        p.add("P_ID_ENTIDADE", idEntidade);
        p.add("P_ITEM_DE_DEVOLUCAO").setAsInteger(itemDevolucao);
        // The package procedure returns nothing: it reports a broken rule by raising an error,
        // which arrives as an exception. Other database failures take the same path and are shown
        // the same way.
        conexao().execute("BEGIN\n"
                          "  KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO.VALIDAR_REGRAS_REFORMA_TRIB(:P_UF_DESTINO,\n"
                          "    :P_ID_CIDADE, :P_ID_CNAE, :P_ID_CLASSIFICACAO_FISCAL, :P_DATA_EMISSAO,\n"
                          "    :P_ID_ENTIDADE, :P_ITEM_DE_DEVOLUCAO);\n"
                          "END;",
                          &p);
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
}

void CalculaIBSCBS(DadosIBSCBS& d) {
    // Rates and classification are cleared before anything can fail, so they stay at zero or empty
    // if the call throws or returns no row. The base and tax values are not cleared, because some
    // of them are inputs to the calculation; in those cases they keep what the caller put in.
    d.aliquota_ibs_uf = d.perc_diferimento_ibs_uf = d.aliquota_reducao_ibs_uf = d.aliquota_efetiva_ibs_uf = 0;
    d.aliquota_ibs_mun = d.perc_diferimento_ibs_mun = d.aliquota_reducao_ibs_mun = d.aliquota_efetiva_ibs_mun = 0;
    d.aliquota_cbs = d.perc_diferimento_cbs = d.aliquota_reducao_cbs = d.aliquota_efetiva_cbs = 0;
    d.id_cclasstrib_ibs_cbs.clear();
    d.cst_ibs_cbs.clear();

    const auto& a = d.atuais;
    // The arguments are positional: their order must match what the registered routine reads, and
    // a value added or moved here shifts all those after it. Booleans travel as 1 or 0.
    const QVector<QVariant> args{
        d.uf_destino, d.id_cidade, d.id_cnae, d.id_classificacao_fiscal, d.data_emissao,
        d.id_cclasstrib_ibs_cbs_dev, d.id_entidade, d.calcula_base_ibs_cbs ? 1 : 0, d.base_calculo_ibs_cbs,
        d.valor_total_produto, d.valor_servico, d.valor_frete, d.valor_seguro, d.valor_outras_despesas, d.valor_is,
        d.valor_imposto_imp, d.valor_desconto, d.valor_pis, d.valor_cofins, d.valor_icms, d.valor_icms_uf_dest,
        d.valor_fcp, d.valor_fcp_uf_dest, d.valor_icms_mono, d.valor_issqn, d.calcula_valor_ibs_uf ? 1 : 0,
        d.valor_ibs_uf, d.calcula_valor_ibs_mun ? 1 : 0, d.valor_ibs_mun, d.realiza_validacoes ? 1 : 0,
        d.modelo_documento.isEmpty() ? QString("55") : d.modelo_documento, a.aliquota_ibs_uf,
        a.aliquota_red_ibs_uf, a.perc_diferimento_ibs_uf, a.aliquota_ibs_mun, a.aliquota_red_ibs_mun,
        a.perc_diferimento_ibs_mun, a.aliquota_efetiva_ibs, a.aliquota_cbs, a.aliquota_red_cbs,
        a.perc_diferimento_cbs, a.aliquota_efetiva_cbs};

    const db::Routine* r = db::RoutineRegistry::instance().find(dbroutines::kCalculaImpostosReformaTrib);
    // A routine that is not registered as a table function is reported in the form Oracle uses for
    // an undeclared identifier, so callers handle it like any other database error.
    if (!r || !r->tableFn)
        throw db::DatabaseError(6550, QString("ORA-06550: PLS-00201: identifier '%1' must be declared")
                                          .arg(dbroutines::kCalculaImpostosReformaTrib));
    db::RoutineCall call(conexao(), args);
    const db::ResultSet rs = r->tableFn(call);
    if (rs.rows.isEmpty()) return;
    // Results are read by column name, so the routine may reorder its columns but not rename them.
    // num() turns a null into 0.
    auto col = [&](const char* name) { return rs.rows.first().value(rs.columnIndex(name)); };
    auto num = [&](const char* name) { return col(name).toDouble(); };
    // The null test is needed because num() would turn a missing id into 0, which would then look
    // like a real classification number.
    d.id_cclasstrib_ibs_cbs = col("id_cclasstrib_ibs_cbs").isNull() ? QString()
                                                                     : db::numberText(num("id_cclasstrib_ibs_cbs"));
    d.cst_ibs_cbs = col("cst_ibs_cbs").toString();
    d.base_calculo_ibs_cbs = num("base_calculo_ibs_cbs");
    d.valor_diferimento_ibs_uf = num("valor_diferimento_ibs_uf");
    d.valor_ibs_uf = num("valor_ibs_uf");
    d.valor_diferimento_ibs_mun = num("valor_diferimento_ibs_mun");
    d.valor_ibs_mun = num("valor_ibs_mun");
    d.valor_diferimento_cbs = num("valor_diferimento_cbs");
    d.valor_cbs = num("valor_cbs");
    d.valor_ibs = num("valor_ibs");
    d.aliquota_ibs_uf = num("aliquota_ibs_uf");
    d.perc_diferimento_ibs_uf = num("perc_diferimento_ibs_uf");
    d.aliquota_reducao_ibs_uf = num("aliquota_reducao_ibs_uf");
    d.aliquota_efetiva_ibs_uf = num("aliquota_efetiva_ibs_uf");
    d.aliquota_ibs_mun = num("aliquota_ibs_mun");
    d.perc_diferimento_ibs_mun = num("perc_diferimento_ibs_mun");
    d.aliquota_reducao_ibs_mun = num("aliquota_reducao_ibs_mun");
    d.aliquota_efetiva_ibs_mun = num("aliquota_efetiva_ibs_mun");
    d.aliquota_cbs = num("aliquota_cbs");
    d.perc_diferimento_cbs = num("perc_diferimento_cbs");
    d.aliquota_reducao_cbs = num("aliquota_reducao_cbs");
    d.aliquota_efetiva_cbs = num("aliquota_efetiva_cbs");
}
