/*
 * Prints the freight letters of the selected CT-e on one page design of three parts, and records
 * prints. imprimeCartaFrete sorts the CT-e into two lists in KORVA.CLAUSULA_IN, key 6 for a first
 * print and key 5 for a reprint, and two queries with the same SQL read them. gerar runs the
 * shared design over either query, the handlers before printing adapt it to the current row, and
 * saida_ receives the finished document. The list under key 3 is read but not filled here, so it
 * must exist first. geraNotaEntradaCartaFrete works on the rows the last print left open.
 */
#include "logistics/freight/carta_frete.h"

#include <QStringList>

#include "framework/korva.h"
#include "logistics/freight/tomador_cte.h"
#include "platform/db/database.h"
#include "platform/db/update_sql.h"
#include "platform/report/render.h"
#include "platform/ui/prompter.h"

namespace {

// The letters of the CT-e under key 3 and `chave`, one row per letter and driver.
QString sqlCartas(int chave) {
    // Builds the four vehicle blocks of the query, columns in one list and joins in the other,
    // which must keep the same aliases. For i = 3 the vehicle is joined on V.CODIGO_VEICULO3 as Q3
    // and gives PLACA3 and MARCA3; the first vehicle's column has no number. The joins are LEFT,
    // so a trip with fewer than four vehicles keeps its row with blanks.
    QStringList veiculos, juncoes;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        const QString coluna = i == 1 ? QStringLiteral("CODIGO_VEICULO") : "CODIGO_VEICULO" + n;
        // Without a brand the field falls back to the first 30 characters of the equipment's
        // description.
        veiculos << QString("       Q%1.PLACA PLACA%1, Q%1.CIDADE_PLACA CIDADE_PLACA%1, Q%1.UF_PLACA UF_PLACA%1,\n"
                            "       NVL(MA%1.DESCRICAO, SUBSTR(DE%1.DESCRICAO, 1, 30)) MARCA%1,\n")
                        .arg(n);
        juncoes << QString("  LEFT JOIN KORVA_FRO.EQUIPAMENTO Q%1 ON Q%1.ID_EQUIPAMENTO = V.%2\n"
                           "  LEFT JOIN KORVA_PAT.MARCA MA%1 ON MA%1.ID_MARCA = Q%1.ID_MARCA\n"
                           "  LEFT JOIN KORVA_FRO.DESCRICAO_EQUIPAMENTO DE%1 ON DE%1.ID_DESCRICAO_EQUIPAMENTO = "
                           "Q%1.ID_DESCRICAO_EQUIPAMENTO\n")
                       .arg(n, coluna);
    }
    // The first term has no sign because the SELECT writes the minus before %1, and there are no
    // brackets, so each term is subtracted in turn. With a total of 1000, INSS 50, SEST/SENAT 10,
    // advance 300, toll 40, IRRF 20 and insurance 30, SALDO_RECEBER is 550. Brackets around %1
    // would turn the later minus signs into plus.
    const QString descontos =
        "NVL(VP.VALOR_INSS, 0) - NVL(VP.VALOR_SISTSENAT, 0) - NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) - "
        "NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) - NVL(VP.VALOR_IRRF, 0) - NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0)";
    // The letter number joins series and document number and pads them to 13 digits: series 1 and
    // number 2345 give 0000000012345. NOT EXISTS drops a CT-e whose subcontracted carrier has the
    // tax number of a row in EMPRESA. The first arg call fills %1 to %11 in one pass and the
    // second fills %12 to %14, so the texts put in first must hold no percent mark followed by a
    // digit. A note without a number takes characters 26 to 34 of its access key, where the key
    // holds the note number.
    return QString(
               "SELECT F.SEQUENCIAL_CARTA_FRETE, C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.ID_ENTIDADE_EMIT,\n"
               "       LPAD(TO_CHAR(TO_NUMBER(TRIM(C.SERIE) || TO_CHAR(C.NUMERO_DOCUMENTO))), 13, '0') NUMERO_CARTA_FRETE,\n"
               "       C.DATA_EMISSAO, VP.ID_CTE_VIAGEM, C.CHAVE_ACESSO, TRIM(VP.REGISTRO_CIOT) REGISTRO_CIOT,\n"
               "       NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0) VALOR_SEGURO, NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) VALOR_PEDAGIO,\n"
               "       NVL(VP.VALOR_INSS, 0) VALOR_INSS, NVL(VP.VALOR_SISTSENAT, 0) VALOR_SISTSENAT,\n"
               "       NVL(VP.VALOR_IRRF, 0) VALOR_IRRF, NVL(F.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO,\n"
               "       NVL(F.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS,\n"
               "       NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,\n"
               "       NVL(F.TOTAL_SUBCONTRATACAO, 0) - %1 SALDO_RECEBER,\n"
               "       F.VALOR_SUBCONTRATACAO, F.QUANTIDADE_ENTREGUE, F.PERCENTUAL_TOLERANCIA, F.TIPO_TOLERANCIA,\n"
               "       CASE WHEN F.TIPO_TOLERANCIA = 'T' THEN 1 ELSE 0 END TOLERANCIA_TOTAL,\n"
               "       CASE WHEN F.TIPO_TOLERANCIA = 'P' THEN 1 ELSE 0 END TOLERANCIA_DIFERENCA,\n"
               "       (SELECT MAX(FU.NOME) FROM KORVA_RH.FUNCIONARIO FU\n"
               "         WHERE UPPER(TRIM(FU.USERNAME)) = UPPER(TRIM(USER))) FUNCINARIO,\n"
               "       (SELECT MAX(NVL(P.RETIRAR_CABECALHO_CARTA_FRETE, 0)) FROM KORVA_VEN.PARAMETROS P\n"
               "         WHERE P.SEQUENCIAL_TRANSPORTADORA = C.ID_ENTIDADE_EMIT) RETIRAR_CABECALHO_CARTA_FRETE,\n"
               "       EM.RAZAO_SOCIAL EMITENTE_NOME, EM.CGC EMITENTE_CNPJ, EM.INSCRICAO_ESTADUAL EMITENTE_IE,\n"
               "       EM.ENDERECO || ' - ' || EM.NUMERO_ENDERECO EMITENTE_LOGRADOURO_COMPLETO,\n"
               "       EM.CEP || ' - ' || EM.CIDADE || ' - ' || EM.NUMERO_ENDERECO EMITENTE_CEP_COMPLETO,\n"
               "       %2 PAGADOR_NOME,\n"
               "       CASE WHEN C.TOMADOR_PAPEL IN (1, 2, 3) THEN %2 ELSE %3 END PAGADOR_FANTASIA,\n"
               "       NVL(%4, %5) PAGADOR_CNPJ, %6 PAGADOR_IE, %7 PAGADOR_LOGRADOURO, %8 PAGADOR_NUMERO,\n"
               "       %7 || ' - ' || %8 PAGADOR_ENDERECO, %9 PAGADOR_CEP, %10 PAGADOR_CIDADE, %11 PAGADOR_UF,\n"
               "       NVL(M.NOME, FM.NOME) MOTORISTA_NOME, NVL(M.CPF, EMO.CPF_CNPJ) MOTORISTA_CPF,\n"
               "       EMO.RG_INSCRICAO MOTORISTA_RG, EMO.TELEFONE MOTORISTA_FONE, EMO.CIDADE MOTORISTA_CIDADE,\n"
               "       EMO.UF MOTORISTA_UF, FM.CNH MOTORISTA_CNH, FM.VALIDADE_CNH MOTORISTA_VALIDADE_CNH,\n"
               "       FM.PIS MOTORISTA_PIS,\n"
               "       NVL(S.RAZAO_SOCIAL, S.NOME) PROPRIETARIO_NOME,\n"
               "       CASE WHEN S.ENDERECO IS NOT NULL THEN S.ENDERECO || ', ' || S.NUMERO || ' - ' || S.BAIRRO END\n"
               "           PROPRIETARIO_ENDERECO,\n"
               "       S.CIDADE PROPRIETARIO_CIDADE, S.UF PROPRIETARIO_UF, S.TELEFONE PROPRIETARIO_FONE,\n"
               "       S.CPF_CNPJ PROPRIETARIO_CPF_CNPJ, NVL(S.RG_INSCRICAO, S.INSCRICAO_ESTADUAL) PROPRIETARIO_RG_IE,\n"
               "       CASE WHEN C.EXP_NOME IS NOT NULL THEN C.EXP_NOME || ' - ' || C.EXP_LOGRADOURO || ', ' || C.EXP_NUMERO ||\n"
               "            ' - ' || C.EXP_CIDADE || '/' || C.EXP_UF END LOCAL_COLETA,\n"
               "       CASE WHEN C.REC_NOME IS NOT NULL THEN C.REC_NOME || ' - ' || C.REC_LOGRADOURO || ', ' || C.REC_NUMERO ||\n"
               "            ' - ' || C.REC_CIDADE || '/' || C.REC_UF END LOCAL_ENTREGA,\n"
               "       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA,\n"
               "       (SELECT REPLACE(TO_CHAR(CA.QUANTIDADE), '.', ',') || ' ' || CA.TIPO_MEDIDA FROM KORVA_FIS.CTE_CARGA CA\n"
               "         WHERE CA.ID_CTE_CARGA = (SELECT MIN(CB.ID_CTE_CARGA) FROM KORVA_FIS.CTE_CARGA CB\n"
               "                                   WHERE CB.ID_CTE = C.ID_CTE)) QUANTIDADE_CARGA,\n"
               "       (SELECT WM_CONCAT(NVL(TRIM(D.NUMERO_DOCUMENTO), SUBSTR(D.CHAVE_ACESSO, 26, 9)))\n"
               "          FROM KORVA_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = C.ID_CTE) NOTAS_FISCAIS,\n"
               "%12"
               "       M.ID_CTE_MOTORISTA\n"
               "  FROM KORVA_FIS.CTE_CARTA_FRETE F\n"
               "  JOIN KORVA_FIS.CTE C ON C.ID_CTE = F.ID_CTE\n"
               "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
               "  JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE = C.ID_CTE\n"
               "  JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
               "  LEFT JOIN KORVA_VEN.ENTIDADE S ON S.CODIGO_ENTIDADE = V.SUBCONTRATADO_ID_ENTIDADE\n"
               "  LEFT JOIN KORVA_FIS.CTE_MOTORISTA M ON M.ID_CTE = C.ID_CTE\n"
               "  LEFT JOIN KORVA_RH.FUNCIONARIO FM ON FM.ID_FUNCIONARIO = M.ID_FUNCIONARIO\n"
               "  LEFT JOIN KORVA_VEN.ENTIDADE EMO ON EMO.ID_ENTIDADE = FM.ID_ENTIDADE\n"
               "%13"
               " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3)\n"
               "   AND C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = %14)\n"
               "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ENTIDADE FR\n"
               "                     JOIN KORVA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = FR.ID_ENTIDADE,\n"
               "                          KORVA_FIS.EMPRESA EP\n"
               "                    WHERE FR.CODIGO_ENTIDADE = V.SUBCONTRATADO_ID_ENTIDADE\n"
               "                      AND KORVA.SO_NUMERO(NVL(FR.CPF_CNPJ, T.CGC)) = KORVA.SO_NUMERO(EP.CGC))\n"
               " ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, F.SEQUENCIAL_CARTA_FRETE, M.ID_CTE_MOTORISTA")
        .arg(descontos, colunaTomadorCTe("NOME"), colunaTomadorCTe("FANTASIA"), colunaTomadorCTe("CNPJ"),
             colunaTomadorCTe("CPF"), colunaTomadorCTe("IE"), colunaTomadorCTe("LOGRADOURO"), colunaTomadorCTe("NUMERO"),
             colunaTomadorCTe("CEP"), colunaTomadorCTe("CIDADE"), colunaTomadorCTe("UF"))
        .arg(veiculos.join(QString()), juncoes.join(QString()), QString::number(chave));
}

const char* const kAtencao = "A T E N Ç Ã O";

}  // namespace

TCartaFrete::TCartaFrete(Saida saida)
    : ppBDECartaFrete(&Q_CartaFrete, "ppBDECartaFrete"), ppCartaFrete("ppCartaFrete"), saida_(std::move(saida)) {
    // The keys pair with the InsereClausulaIn call in imprimeCartaFrete: 6 is a CT-e with no
    // recorded print, 5 one that has been printed. Change them in both places or not at all.
    Q_CartaFrete.setSql(sqlCartas(6));
    Q_CartaFreteImpressa.setSql(sqlCartas(5));

    qryImpressaocartaFrete.setSql(
        "SELECT ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO\n"
        " WHERE ID_CTE_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE");
    auto* update = new db::UpdateSql;
    // Only an insert statement is given, because this class adds print records and neither changes
    // nor deletes them.
    update->insertSQL.setText(
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)\n"
        "VALUES (:ID_CTE_CARTA_FRETE_EMISSAO, :ID_CTE_CARTA_FRETE, :USUARIO, :DATA)");
    qryImpressaocartaFrete.cachedUpdates = true;
    qryImpressaocartaFrete.updateObject = update;
    // Runs on append, so registrarEmissaoCartaFrete has to fill just the two keys. The time comes
    // from the server and not from the workstation's clock.
    qryImpressaocartaFrete.afterInsert = [](db::Query& q) {
        q.fieldByName("USUARIO").setValue(UsuarioBanco());
        q.fieldByName("DATA").setAsDateTime(DataHoraServidor());
    };
    // The row is written at once: a print is never left unrecorded in the cache.
    qryImpressaocartaFrete.afterPost = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    // The design is built once and serves both queries; what differs between letters is set again
    // before each one prints.
    montarRelatorio();
}

// updateObject is a plain pointer to an object made with new in the constructor, so it is freed
// here.
TCartaFrete::~TCartaFrete() { delete qryImpressaocartaFrete.updateObject; }

void TCartaFrete::imprimeCartaFrete(db::Query& selecao, bool imprimir) {
    // Both lists are emptied before anything else, since ids left from an earlier run would be
    // picked up again by the queries. This happens for an empty selection too.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    if (selecao.isEmpty()) {
        ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning);
        return;
    }
    db::Connection& c = db::defaultDatabase()->connection();
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        // A CT-e in contingency prints whatever its situation.
        if (selecao.fieldByName("SITUACAO").asString() != "A" && selecao.fieldByName("FORMA_EMISSAO").asInteger() == 1) {
            // Reached when FORMA_EMISSAO is 1 and SITUACAO is not "A". The user is told about this
            // CT-e and the loop goes on, so one refused document does not hold back the others.
            ui::showMessage("O CT-e " + selecao.fieldByName("NUMERO_DOCUMENTO").asString() +
                                " Não esta com situação Autorizada! Por favor Verifique.",
                            ui::MessageKind::Warning);
            continue;
        }
        const QVariant id = selecao.fieldByName("ID_CTE").value();
        // The test is made for the CT-e and not for the single letter: one recorded print of any
        // of its letters sends the CT-e to the reprint list.
        const bool impressa = c.scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE F\n"
                                       "  JOIN KORVA_FIS.CTE_CARTA_FRETE_EMISSAO E ON E.ID_CTE_CARTA_FRETE = F.SEQUENCIAL_CARTA_FRETE\n"
                                       " WHERE F.ID_CTE = :ID",
                                       {{"ID", id}})
                                  .toInt() > 0;
        InsereClausulaIn(impressa ? 5 : 6, id.toDouble());
    }
    // The queries read the lists when they open, so they are reopened only after the loop has
    // filled them. Both are opened even when one list is empty, which also drops the rows of an
    // earlier run before geraNotaEntradaCartaFrete walks them.
    Q_CartaFreteImpressa.close();
    Q_CartaFreteImpressa.open();
    Q_CartaFrete.close();
    Q_CartaFrete.open();
    if (!Q_CartaFrete.isEmpty()) {
        QList<double> registradas;
        for (Q_CartaFrete.first(); !Q_CartaFrete.eof(); Q_CartaFrete.next()) {
            const double carta = Q_CartaFrete.fieldByName("SEQUENCIAL_CARTA_FRETE").asFloat();
            // A letter with two drivers has two rows and is one print.
            if (registradas.contains(carta)) continue;
            registradas << carta;
            // The record is written before the document is made. If it raises, the letter does not
            // go out, so no first print leaves without its record.
            registrarEmissaoCartaFrete(carta);
        }
        // A first print carries no "Sem Valor" mark. The imprimir flag is passed on to saida_
        // untouched.
        saida_(gerar(Q_CartaFrete, false), imprimir);
    }
    // A mixed selection gives two documents: the first prints above, then the reprints, which may
    // still be declined without touching the first.
    if (!Q_CartaFreteImpressa.isEmpty()) reimprimirCartaFrete(imprimir);
}

void TCartaFrete::registrarEmissaoCartaFrete(double sequencialCartaFrete) {
    // The query is opened once, with the key of the first letter, to have a dataset to append to.
    // Later letters are appended to the same open dataset and carry their own key, so it need not
    // be reopened for them.
    if (!qryImpressaocartaFrete.active()) {
        qryImpressaocartaFrete.paramByName("SEQUENCIAL_CARTA_FRETE").setAsFloat(sequencialCartaFrete);
        qryImpressaocartaFrete.open();
    }
    qryImpressaocartaFrete.append();
    qryImpressaocartaFrete.fieldByName("ID_CTE_CARTA_FRETE_EMISSAO")
        .setAsFloat(ProximoSequencial("KORVA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO"));
    qryImpressaocartaFrete.fieldByName("ID_CTE_CARTA_FRETE").setAsFloat(sequencialCartaFrete);
    // post fires afterPost, which sends the row to the database, so both keys must be set before
    // it.
    qryImpressaocartaFrete.post();
}

void TCartaFrete::reimprimirCartaFrete(bool imprimir) {
    // Users listed in PARAMETROS_USUARIO_2VIA are asked and may reprint a valid letter. For anyone
    // else the reprint goes out at once, marked "Sem Valor" and without a new record.
    const bool segundaVia =
        db::defaultDatabase()
            ->connection()
            .scalar("SELECT COUNT(*) FROM KORVA_FIS.PARAMETROS_USUARIO_2VIA WHERE TRIM(USUARIO) = TRIM(:U)",
                    {{"U", UsuarioBanco().trimmed()}})
            .toInt() > 0;
    QList<double> cartas;
    QStringList numeros;
    for (Q_CartaFreteImpressa.first(); !Q_CartaFreteImpressa.eof(); Q_CartaFreteImpressa.next()) {
        const double carta = Q_CartaFreteImpressa.fieldByName("SEQUENCIAL_CARTA_FRETE").asFloat();
        // A letter with two drivers has two rows but is named and recorded once. The document
        // itself still gets both rows.
        if (cartas.contains(carta)) continue;
        cartas << carta;
        // Going through a number drops the padding: 0000000012345 is shown as 12345.
        numeros << QString::number(Q_CartaFreteImpressa.fieldByName("NUMERO_CARTA_FRETE").asString().toLongLong());
    }
    bool semValor = true;
    if (segundaVia) {
        ui::Prompt p;
        p.kind = ui::MessageKind::Confirmation;
        p.caption = "Reimpressão de Carta frete";
        p.text = "Carta Frete  Nº [" + numeros.join(", ") + "] já impressa.\rDeseja reimprimir?";
        p.buttons = ui::Buttons::YesNo;
        p.checkBoxText = "Modo Rascunho.";
        // The draft box starts ticked, so a plain Yes gives a copy marked "Sem Valor"; a valid
        // copy needs the user to clear it.
        p.checked = true;
        const ui::Answer a = ui::prompter().ask(p);
        // Any answer but Yes, including closing the question, ends here with nothing printed or
        // recorded.
        if (a.result != ui::mrYes) return;
        semValor = a.checked;
        // Only a valid copy counts as a new print; a draft leaves no record.
        if (!semValor)
            for (double carta : cartas) registrarEmissaoCartaFrete(carta);
    }
    saida_(gerar(Q_CartaFreteImpressa, semValor), imprimir);
}

// Uses the rows Q_CartaFreteImpressa already holds, so imprimeCartaFrete must have opened it
// before. It asks nothing, records nothing and marks the copies "Sem Valor".
void TCartaFrete::imprimirCartasJaImpressas(bool imprimir) { saida_(gerar(Q_CartaFreteImpressa, true), imprimir); }

void TCartaFrete::geraNotaEntradaCartaFrete() {
    db::Connection& c = db::defaultDatabase()->connection();
    // The procedure takes a CT-e, but the queries return a row per letter and driver. This list
    // makes sure that a CT-e found in several rows, or in both queries, is sent once per call.
    QList<double> feitos;
    auto gerarNota = [&](const QVariant& idCte) {
        if (feitos.contains(idCte.toDouble())) return;
        feitos << idCte.toDouble();
        c.execute("BEGIN KORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(:ID_CTE); END;", {{"ID_CTE", idCte}});
    };
    // Either query may still be closed when nothing has been printed, and is then passed over.
    // CT-e of a first print are sent without looking for an existing entry note.
    if (Q_CartaFrete.active())
        for (Q_CartaFrete.first(); !Q_CartaFrete.eof(); Q_CartaFrete.next())
            gerarNota(Q_CartaFrete.fieldByName("ID_CTE").value());
    // A reprinted letter may already have its entry note from an earlier run. Its CT-e is sent
    // only when the lookup by SEQUENCIAL_CARTA_FRETE finds none, which avoids a second note.
    if (Q_CartaFreteImpressa.active())
        for (Q_CartaFreteImpressa.first(); !Q_CartaFreteImpressa.eof(); Q_CartaFreteImpressa.next())
            if (BuscaValor("KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_CARTA_FRETE", QString(),
                           Q_CartaFreteImpressa.fieldByName("SEQUENCIAL_CARTA_FRETE").value())
                    .isNull())
                gerarNota(Q_CartaFreteImpressa.fieldByName("ID_CTE").value());
}

report::Document TCartaFrete::gerar(db::Query& fonte, bool semValor) {
    // Set on every run, to true or false, because the design is shared: a mark left on by a draft
    // would otherwise appear on the next valid letter.
    for (const char* nome : {"pplblSemValor1", "pplblSemValor2", "pplblSemValor3"})
        ppCartaFrete.element(nome).visible = semValor;
    // Points the design at the query to print. Fields are bound by name, so both queries must
    // return the same columns, which sqlCartas ensures.
    ppBDECartaFrete.setQuery(&fonte);
    report::Document documento = ppCartaFrete.run();
    documento.title = "Carta Frete";
    return documento;
}

void TCartaFrete::ppDetailBand7BeforePrint() {
    report::Element& logo = ppCartaFrete.element("ppLogoEmpresa");
    // Nothing is loaded while the header is hidden; the first letter that shows it brings the logo
    // in, and later letters reuse it.
    if (!logo.visible || logosCarregados_) return;
    // Set before the attempt, so a missing or unreadable logo is not looked for again at each
    // letter.
    logosCarregados_ = true;
    try {
        const std::optional<QImage> imagem = LogotipoEmpresa();
        if (!imagem) return;
        for (const char* nome : {"ppLogoEmpresa", "ppLogoEmpresa1", "ppLogoEmpresa2"})
            ppCartaFrete.element(nome).image = *imagem;
    } catch (const std::exception&) {
        // A logo that cannot be read leaves the three images empty.
    }
}

void TCartaFrete::ppCartaFreteBeforePrint() {
    const QString ciot = ppCartaFrete.value("REGISTRO_CIOT").toString().trimmed();
    const bool comCiot = !ciot.isEmpty();
    QString aviso1, aviso2, aviso3;
    // With a CIOT the three parts carry the same notice, with the registration number. Without one
    // each part has its own text: advance, driver and letter. For "  123 " the value is trimmed
    // and the last line reads "REGISTRO NO CIOT: 123"; a value of blanks counts as none.
    if (comCiot) {
        aviso3 = QStringList({kAtencao, "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS", "REGISTRO NO CIOT: " + ciot}).join('\n');
        aviso1 = aviso2 = aviso3;
    } else {
        aviso3 = QStringList({kAtencao, "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS", "EM ATÉ 10 DIAS DA EMISSÃO"}).join('\n');
        aviso1 = QStringList({kAtencao, "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,", "PLACA E DADOS DO MOTORISTA"})
                     .join('\n');
        aviso2 = QStringList({kAtencao, "NÃO VALE PARA RECEBIMENTO DE FRETE"}).join('\n');
    }
    // The elements are reused from letter to letter, so each text is written on both paths.
    // Setting them only with a CIOT would leave the previous letter's notice in place.
    ppCartaFrete.element("ppMemo1").text = aviso1;
    ppCartaFrete.element("ppMemo2").text = aviso2;
    ppCartaFrete.element("ppMemo3").text = aviso3;
    ppCartaFrete.element("pplblcontrato").text = comCiot ? "CONTRATO DE TRANSPORTES" : "CARTA FRETE";
    ppCartaFrete.element("ppLabel278").text = comCiot ? "RODOVIÁRIO DE BENS" : QString();

    // The carrier that asks for it prints the header only on letters with a CIOT, and never the contract
    // label; any other carrier prints the letter as designed.
    const bool retirarCabecalho = ppCartaFrete.value("RETIRAR_CABECALHO_CARTA_FRETE").toInt() == 1;
    // With the parameter at 1, a letter without CIOT loses header and contract label, and one with
    // CIOT loses just the label. A carrier with no parameter row gives null, which toInt reads as
    // 0, so everything shows.
    exibirCabecalhoCartaFrete(!retirarCabecalho || comCiot);
    ppCartaFrete.element("pplblcontrato").visible = !retirarCabecalho;
}

void TCartaFrete::exibirCabecalhoCartaFrete(bool exibir) {
    for (const char* nome : {"ppLogoEmpresa", "ppLogoEmpresa1", "ppLogoEmpresa2", "lblTituloAdiantamento",
                             "lblTituloMotorista", "ppLabel278"})
        ppCartaFrete.element(nome).visible = exibir;
    // The issuer's elements exist once per part, with the part number at the end: dbEmitenteNome0,
    // dbEmitenteNome1, dbEmitenteNome2. These names must match the ones cabecalho builds in
    // montarRelatorio. Letter number, bar code, date, trip and access key are not listed, so they
    // print even without the header.
    for (int parte = 0; parte < 3; ++parte)
        for (const char* nome : {"dbEmitenteNome", "lblEmitenteCnpj", "dbEmitenteCnpj", "lblEmitenteIe", "dbEmitenteIe",
                                 "lblEmitenteEndereco", "dbEmitenteEndereco", "lblEmitenteCep", "dbEmitenteCep"})
            ppCartaFrete.element(QString("%1%2").arg(nome).arg(parte)).visible = exibir;
}

// The three parts of the page, one above the other: the advance, the driver's part and the letter or
// contract part. Each starts with the logo, the issuer and the letter's identification.
void TCartaFrete::montarRelatorio() {
    ppCartaFrete.page.paper = report::PaperSize::a4();
    ppCartaFrete.pipeline = &ppBDECartaFrete;
    ppCartaFrete.printIfEmpty = false;
    ppCartaFrete.documentTitle = "Carta Frete";
    report::Band& d = ppCartaFrete.detail();
    // Three parts of 94.7 fill this height. The last one starts at 189.4 and its frame, 93.7 high,
    // ends at 283.1, still inside the band.
    d.height = 284;
    // The order matters: the first handler decides whether the logo is visible, and the second
    // loads it only if it is.
    d.beforePrint = [this](report::Band&) {
        ppCartaFreteBeforePrint();
        ppDetailBand7BeforePrint();
    };
    // The detail band fills the page: every letter (and driver) is a page of its own.
    const double alturaParte = 94.7, linha = 3.4;
    // The helpers below capture n, y0 and parte by reference. Raising y0 moves whatever is added
    // next to a lower part, while the y values given to the helpers stay relative to the top of
    // the part.
    int n = 0;
    double y0 = 0;
    int parte = 0;
    const QString valor = QStringLiteral("#,0.00;-#,0.00");
    // Captions get running names, lblCarta1, lblCarta2 and so on, as no handler looks them up. An
    // element that a handler must find needs a name of its own, as titulo gives.
    auto rot = [&](double x, double y, double w, const QString& texto) -> report::Element& {
        report::Element& e = d.addLabel(QString("lblCarta%1").arg(++n), x, y0 + y, w, linha, texto);
        e.font.sizePt = 6;
        e.font.bold = true;
        return e;
    };
    // The name joins field and part, so VALOR_INSS is dbVALOR_INSS1 in the driver's part and
    // dbVALOR_INSS2 in the letter part. Use a field once per part to keep the names distinct.
    auto campo = [&](double x, double y, double w, const QString& f, const QString& formato = {}) -> report::Element& {
        report::Element& e = d.addDBText(QString("db%1%2").arg(f).arg(parte), x, y0 + y, w, linha, f, formato);
        e.font.sizePt = 6.5;
        return e;
    };
    auto titulo = [&](const QString& nome, double x, double y, double w, const QString& texto) -> report::Element& {
        report::Element& e = d.addLabel(nome, x, y0 + y, w, 5, texto);
        e.font.sizePt = 9;
        e.font.bold = true;
        return e;
    };
    auto cabecalho = [&](const QString& logo) {
        d.addShape(QString("shpParte%1").arg(parte), 0, y0, 197.3, alturaParte - 1);
        d.addImage(logo, 1, y0 + 1, 24, 14).stretchImage = false;
        report::Element& nome = d.addDBText(QString("dbEmitenteNome%1").arg(parte), 26, y0 + 1, 84, 4.5, "EMITENTE_NOME");
        nome.font.sizePt = 8;
        nome.font.bold = true;
        // Places a caption and, right where it ends, its field. CNPJ starts at 26 with a caption 8
        // wide, so the value starts at 34. Both names end in the part number, which is how
        // exibirCabecalhoCartaFrete finds them.
        auto par = [&](const char* rotulo, const char* nomeDb, const char* f, double x, double y, double wr, double wc) {
            report::Element& r = d.addLabel(QString("lbl%1%2").arg(nomeDb).arg(parte), x, y0 + y, wr, linha, rotulo);
            r.font.sizePt = 6;
            r.font.bold = true;
            d.addDBText(QString("db%1%2").arg(nomeDb).arg(parte), x + wr, y0 + y, wc, linha, f).font.sizePt = 6.5;
        };
        par("CNPJ", "EmitenteCnpj", "EMITENTE_CNPJ", 26, 6, 8, 30);
        par("Inscr. Estadual", "EmitenteIe", "EMITENTE_IE", 66, 6, 18, 26);
        par("Endereço", "EmitenteEndereco", "EMITENTE_LOGRADOURO_COMPLETO", 26, 9.5, 12, 72);
        par("CEP", "EmitenteCep", "EMITENTE_CEP_COMPLETO", 26, 13, 8, 76);
        rot(112, 6, 6, "Nº");
        report::Element& numero = campo(118, 6, 30, "NUMERO_CARTA_FRETE");
        numero.font.sizePt = 8;
        numero.font.bold = true;
        d.addBarCode(QString("bcNumeroCarta%1").arg(parte), 150, y0 + 5, 46, 9, "NUMERO_CARTA_FRETE", "Code128");
        rot(112, 10, 22, "Data de Emissão");
        campo(134, 10, 16, "DATA_EMISSAO", "dd/mm/yyyy");
        rot(112, 14, 12, "Viagem");
        campo(124, 14, 26, "ID_CTE_VIAGEM");
        rot(112, 18, 16, "Chave CT-e");
        campo(128, 18, 69, "CHAVE_ACESSO");
    };
    // A line of caption and field pairs: left, caption width, caption, field width, field (and format).
    struct Par {
        double x, wr;
        const char* rotulo;
        double wc;
        const char* campo;
        const char* formato = "";
    };
    // For the payer's name, the caption starts at 1 and is 21 wide, so the field runs from 22 to
    // 110, just short of the next caption at 112. Widening a pair means checking the one to its
    // right.
    auto pares = [&](double y, std::initializer_list<Par> lista) {
        for (const Par& p : lista) {
            rot(p.x, y, p.wr, QString::fromUtf8(p.rotulo));
            campo(p.x + p.wr, y, p.wc, p.campo, p.formato);
        }
    };
    auto pagador = [&](double y) {
        pares(y, {{1, 21, "Cliente Pagador", 88, "PAGADOR_NOME"}, {112, 12, "Cidade", 45, "PAGADOR_CIDADE"},
                  {170, 6, "UF", 10, "PAGADOR_UF"}});
        pares(y + linha, {{1, 21, "Endereço", 88, "PAGADOR_ENDERECO"}, {112, 12, "CEP", 30, "PAGADOR_CEP"}});
    };
    auto motorista = [&](double y) {
        pares(y, {{1, 17, "Motorista", 70, "MOTORISTA_NOME"}, {90, 8, "CPF", 28, "MOTORISTA_CPF"},
                  {128, 6, "RG", 25, "MOTORISTA_RG"}, {160, 9, "Fone", 27, "MOTORISTA_FONE"}});
        pares(y + linha, {{1, 11, "Cidade", 50, "MOTORISTA_CIDADE"}, {62, 6, "UF", 9, "MOTORISTA_UF"},
                          {78, 8, "CNH", 30, "MOTORISTA_CNH"},
                          {118, 21, "Vencimento CNH", 20, "MOTORISTA_VALIDADE_CNH", "dd/mm/yyyy"},
                          {160, 9, "PIS", 27, "MOTORISTA_PIS"}});
    };
    auto proprietario = [&](double y) {
        pares(y, {{1, 19, "Proprietário", 80, "PROPRIETARIO_NOME"}, {102, 17, "CNPJ / CPF", 36, "PROPRIETARIO_CPF_CNPJ"},
                  {157, 9, "Fone", 30, "PROPRIETARIO_FONE"}});
        pares(y + linha, {{1, 13, "Endereço", 66, "PROPRIETARIO_ENDERECO"}, {82, 11, "Cidade", 37, "PROPRIETARIO_CIDADE"},
                          {131, 5, "UF", 8, "PROPRIETARIO_UF"}, {145, 21, "Insc. Est. / RG", 30, "PROPRIETARIO_RG_IE"}});
    };
    auto veiculos = [&](double y) {
        for (int i = 1; i <= 4; ++i) {
            // Two vehicles per line, by whole-number division: the third goes to x = 1 on the
            // second line, the fourth to x = 99.5 beside it. The number appended to the field
            // names is the one sqlCartas gives its columns.
            const double x = ((i - 1) % 2) * 98.5 + 1, yy = y + ((i - 1) / 2) * linha;
            const QString k = QString::number(i);
            rot(x, yy, 9, "Placa");
            campo(x + 9, yy, 16, "PLACA" + k);
            rot(x + 26, yy, 9, "Marca");
            campo(x + 35, yy, 28, "MARCA" + k);
            rot(x + 64, yy, 10, "Cidade");
            campo(x + 74, yy, 16, "CIDADE_PLACA" + k);
            rot(x + 90, yy, 4, "UF");
            campo(x + 94, yy, 4, "UF_PLACA" + k);
        }
    };
    auto carga = [&](double y) {
        // The quantity arrives as text with its unit, taken from the cargo row with the lowest
        // ID_CTE_CARGA, so it has no number format here.
        pares(y, {{1, 20, "Natureza Carga", 40, "PRODUTO_PREDOMINANTE"},
                  {62, 22, "Valor Mercadoria", 20, "VALOR_TOTAL_CARGA", "#,0.00;-#,0.00"},
                  {105, 21, "Quant kg/ton/m³", 24, "QUANTIDADE_CARGA"}, {151, 16, "Nota Fiscal", 29, "NOTAS_FISCAIS"}});
    };
    auto locais = [&](double y) {
        // Either place is blank when the CT-e names no such party, because the query then gives
        // null in place of an address made of separators.
        pares(y, {{1, 21, "Local de Coleta", 174, "LOCAL_COLETA"}});
        pares(y + linha, {{1, 21, "Local de Entrega", 174, "LOCAL_ENTREGA"}});
    };
    // The memo is created empty and ppCartaFreteBeforePrint writes its text for each letter. The
    // border is a separate shape and does not depend on the text.
    auto aviso = [&](const QString& nome, double x, double y, double w) {
        report::Element& m = d.addMemo(nome, x, y0 + y, w, 10, QString());
        m.font.sizePt = 7;
        m.font.bold = true;
        m.align = report::Align::Center;
        m.wordWrap = true;
        d.addShape(nome + "Borda", x, y0 + y, w, 10);
    };
    // Starts hidden; gerar looks these labels up by name and shows or hides the three together, so
    // a new one must also be added there.
    auto semValor = [&](const QString& nome) {
        report::Element& s = d.addLabel(nome, 0, y0 + 30, 197.3, 25, "Sem Valor");
        s.font.family = "Arial";
        s.font.sizePt = 60;
        s.font.bold = true;
        s.font.color = QColor(211, 211, 211);
        s.align = report::Align::Center;
        s.visible = false;
    };
    auto valorLinha = [&](double x, double y, double wr, const QString& rotulo, const QString& f, double wc = 22) {
        rot(x, y, wr, rotulo);
        // An empty field name prints the caption alone, as for "Falta Mercadorias", which has no
        // column in the query.
        if (!f.isEmpty()) campo(x + wr, y, wc, f, valor).align = report::Align::Right;
    };
    auto quebras = [&](double x, double y) {
        rot(x, y, 26, "Descontar Quebras");
        // The query sets the first box for TIPO_TOLERANCIA "T" and the second for "P", so at most
        // one is ticked, and none for other values. The offset of 0.4 centres a box of 2.6 in a
        // line of 3.4.
        d.addCheckBox(QString("chkTotal%1").arg(parte), x + 27, y0 + y + 0.4, 2.6, "TOLERANCIA_TOTAL");
        rot(x + 30, y, 9, "Total");
        d.addCheckBox(QString("chkDiferenca%1").arg(parte), x + 40, y0 + y + 0.4, 2.6, "TOLERANCIA_DIFERENCA");
        rot(x + 43, y, 14, "Diferença");
    };

    // What the advance and the letter parts both show: the paying client, driver, owner, vehicles, cargo
    // and places.
    auto partesComuns = [&] {
        // Blocks of two lines take 6.8, so each start leaves room for the one before: the payer
        // runs from 23 to 29.8, the driver from 30.5 to 37.3, and the places end at 61.8, above
        // what the parts add at 62.5. An extra line in one block means moving those below it.
        pagador(23);
        motorista(30.5);
        proprietario(37.5);
        veiculos(44.5);
        carga(51.5);
        locais(55);
    };
    // The agreed freight, the arrival weight, the tolerance and how breakage is discounted.
    auto freteMotorista = [&](double y) {
        // Takes four lines from y: started at 60 it ends at 73.6, and at 66 it ends at 79.6. Both
        // callers keep that space free on the left.
        valorLinha(1, y, 30, "Frete Combinando R$", "VALOR_SUBCONTRATACAO");
        valorLinha(1, y + linha, 30, "Peso Chegada", "QUANTIDADE_ENTREGUE");
        valorLinha(1, y + 2 * linha, 30, "Tolerância %", "PERCENTUAL_TOLERANCIA");
        quebras(1, y + 3 * linha);
    };

    // Advance.
    cabecalho("ppLogoEmpresa");
    titulo("lblTituloAdiantamento", 112, 0.5, 84, "ADIANTAMENTO DE FRETE");
    partesComuns();
    valorLinha(1, 62.5, 30, "Adiantamento de Frete R$", "SUBCONTRATADO_ADIANTAMENTO");
    valorLinha(60, 62.5, 14, "Outros R$", "OUTROS_DESCONTOS");
    rot(100, 62.5, 22, "Reimpresso por:");
    campo(122, 62.5, 74, "FUNCINARIO");
    aviso("ppMemo1", 1, 67, 120);
    semValor("pplblSemValor1");

    // The driver's part.
    y0 += alturaParte;
    // Changed together with y0 and before any element of the part, or the names and positions
    // would repeat those of the advance.
    parte = 1;
    cabecalho("ppLogoEmpresa1");
    titulo("lblTituloMotorista", 112, 0.5, 84, "MOTORISTA");
    // This part leaves out the payer, so the blocks start one step higher than in partesComuns and
    // are placed one by one.
    motorista(23);
    proprietario(30.5);
    veiculos(37.5);
    locais(44.5);
    rot(1, 52, 120, "M E R C A D O R I A    T R A N S P O R T A D A ");
    carga(55.5);
    // Top of a grid of five lines in three columns, at 1, 62 and 124. The last line ends at 77,
    // above the notice at 78.5.
    const double v = 60;
    freteMotorista(v);
    valorLinha(62, v, 32, "Adiantamento de Frete", "SUBCONTRATADO_ADIANTAMENTO");
    valorLinha(62, v + linha, 32, "(-) Imp Renda na Fonte", "VALOR_IRRF");
    valorLinha(62, v + 2 * linha, 32, "(-) Seguro", "VALOR_SEGURO");
    valorLinha(62, v + 3 * linha, 32, "(-) INSS", "VALOR_INSS");
    valorLinha(62, v + 4 * linha, 32, "(-) Falta Mercadorias kg", QString());
    valorLinha(124, v, 28, "(-) SEST/SENAT", "VALOR_SISTSENAT");
    valorLinha(124, v + linha, 28, "(-) Pedagio", "VALOR_PEDAGIO");
    valorLinha(124, v + 2 * linha, 28, "(-) Outros", "OUTROS_DESCONTOS");
    // The balance is computed by the query and not from the lines printed here, so adding a
    // deduction line does not change it.
    valorLinha(124, v + 3 * linha, 28, "Saldo a Receber", "SALDO_RECEBER");
    rot(124, v + 4 * linha, 10, "Obs.");
    aviso("ppMemo2", 1, 78.5, 120);
    semValor("pplblSemValor2");

    // The letter or contract part.
    y0 += alturaParte;
    parte = 2;
    cabecalho("ppLogoEmpresa2");
    // The text here is just a start value, rewritten for each letter. The width of 44 ends at 156,
    // where ppLabel278 continues the title when there is a CIOT.
    titulo("pplblcontrato", 112, 0.5, 44, "CARTA FRETE");
    titulo("ppLabel278", 156, 0.5, 40, QString());
    partesComuns();
    rot(1, 62.5, 97, "C O M P O S I Ç Ã O   D O   D O   F R E T E   -   M O T O R I S T A");
    freteMotorista(66);
    rot(99, 62.5, 97, "C O M P O S I Ç Ã O   D O   D O   F R E T E   -   P E S O   C H E G A D A ");
    const QList<QPair<QString, QString>> composicao = {
        {"Valor do Frete", "TOTAL_SUBCONTRATACAO"}, {"( - ) Seguro", "VALOR_SEGURO"},
        {"( - ) Pedagio", "VALOR_PEDAGIO"},         {"( - ) INSS", "VALOR_INSS"},
        {"( - ) SEST/SENAT", "VALOR_SISTSENAT"},    {"( - ) Adiantamento", "SUBCONTRATADO_ADIANTAMENTO"},
        {"( - ) Falta Mercadorias Kg", QString()},  {"( - ) IRRF", "VALOR_IRRF"},
        {"( - ) Outros", "OUTROS_DESCONTOS"},       {"Saldo a Receber", "SALDO_RECEBER"}};
    // Fills two columns of five, going down first. Entry 7, the IRRF, has 7 / 5 = 1 and 7 % 5 = 2,
    // so it lands at x = 148 and y = 72.8. The order of the list is therefore the order on paper,
    // and an eleventh entry would open a third column beyond the frame.
    for (int i = 0; i < composicao.size(); ++i)
        valorLinha(99 + (i / 5) * 49, 66 + (i % 5) * linha, 27, composicao[i].first, composicao[i].second, 20);
    rot(1, 84, 22, "Reimpresso por:");
    campo(23, 84, 60, "FUNCINARIO");
    rot(1, 87.5, 60, "ENDEREÇO PARA CORRESPONDÊNCIA");
    rot(1, 90.5, 30, "Nome do Funcionário");
    d.addLine("linNomeFuncionario", 31, y0 + 93, 40);
    rot(72, 90.5, 16, "Assinatura");
    // The signature line ends at 122, just before the notice that starts at 124 and closes the
    // part at 93.5, inside its frame.
    d.addLine("linAssinatura", 88, y0 + 93, 34);
    aviso("ppMemo3", 124, 83.5, 72);
    semValor("pplblSemValor3");
}
