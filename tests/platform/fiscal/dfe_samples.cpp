/*
 * Builds TX2 texts for a sample CT-e and a sample manifest, together with the access keys those
 * texts carry. Callers vary number, emission type, CNPJ and, for the CT-e, the CSRT through the
 * options; the rest is fixed. Each text asks the matching key function for its key, so a test can
 * compute the same key from the same options and compare it with an answer or a file name. State,
 * date, series and random code appear both in the key and as separate fields, and the two must be
 * changed together.
 */
#include "tests/platform/fiscal/dfe_samples.h"

#include <QStringList>

#include "platform/fiscal/access_key.h"

namespace samples {

namespace {

// Holds the parts shared by all sample keys: state 35, January 2024 and series 1. They must match
// the cUF, dhEmi and serie fields written in the TX2 texts. Only year and month of the date enter
// the key, so the day has no effect on it.
QString key(int model, const QString& cnpj, int number, int emissionType, const QString& code) {
    fiscal::AccessKeyFields k;
    k.cUF = 35;
    k.emission = QDate(2024, 1, 15);
    k.cnpj = cnpj;
    k.model = model;
    k.series = 1;
    k.number = number;
    k.emissionType = emissionType;
    k.cNF = code;
    return fiscal::buildAccessKey(k);
}

}  // namespace

// Key of the one note that both the CT-e and the manifest refer to. It is built as 35, 2401, the
// CNPJ, 55, 001, 000000078, 1, 00000078 and the check digit, so it is well formed although no such
// note is created here.
QString carriedNoteKey() {
    return key(55, QStringLiteral("33009911002506"), 78, 1, QStringLiteral("00000078"));
}

QString cteKey(const CteOptions& o) {
    // The code must stay equal to cCT_6 in the text below, because the key contains it.
    return key(57, o.cnpj, o.number, o.emissionType, QStringLiteral("00001234"));
}

QString cteTx2(const CteOptions& o) {
    // Computed once from the options and used for the Id, for the check digit and, when there is a
    // CSRT, for the hash, so these can't disagree.
    const QString k = cteKey(o);
    // Fields of the main record, each written as name_number=value. The amounts agree with each
    // other: 12 percent of the base 1500.00 is the 180.00 of vICMS_612, and 1500.00 is also the
    // total of the two components added below. Tests edit this text and the XML made from it by
    // exact match, natOp_8 and vTPrest_228 among them, so a changed value must be changed there
    // too.
    QStringList l = {
        QStringLiteral("incluirCTe"),
        QStringLiteral("versao_2=4.00"),
        QStringLiteral("id_3=CTe") + k,
        QStringLiteral("cUF_5=35"),
        QStringLiteral("cCT_6=00001234"),
        QStringLiteral("CFOP_7=5353"),
        QStringLiteral("natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE"),
        QStringLiteral("mod_10=57"),
        QStringLiteral("serie_11=1"),
        QStringLiteral("nCT_12=%1").arg(o.number),
        QStringLiteral("dhEmi_13=2024-01-15T10:00:00-03:00"),
        QStringLiteral("tpImp_14=1"),
        QStringLiteral("tpEmis_15=%1").arg(o.emissionType),
        QStringLiteral("cDV_16=") + k.right(1),
        QStringLiteral("tpAmb_17=2"),
        QStringLiteral("tpCTE_18=0"),
        QStringLiteral("procEmi_19=0"),
        QStringLiteral("verProc_20=KORVA 1.0"),
        QStringLiteral("cMunEnv_672=3550308"),
        QStringLiteral("xMunEnv_673=SAO PAULO"),
        QStringLiteral("UFEnv_674=SP"),
        QStringLiteral("modal_25=01"),
        QStringLiteral("tpServ_26=0"),
        QStringLiteral("cMunIni_27=3550308"),
        QStringLiteral("xMunIni_28=SAO PAULO"),
        QStringLiteral("UFini_29=SP"),
        QStringLiteral("cMunFim_30=5208707"),
        QStringLiteral("xMunFim_31=GOIANIA"),
        QStringLiteral("UFFim_32=GO"),
        QStringLiteral("retira_33=1"),
        QStringLiteral("indIEToma_1406=1"),
        QStringLiteral("toma_36=0"),
        QStringLiteral("xObs_87=CARGA FRIGORIFICADA & RESFRIADA"),
        QStringLiteral("cnpj_95=") + o.cnpj,
        QStringLiteral("ie_96=123456789012"),
        QStringLiteral("xNome_97=CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"),
        QStringLiteral("xLgr_100=RUA DO FRIGORIFICO"),
        QStringLiteral("nro_101=100"),
        QStringLiteral("xBairro_103=DISTRITO INDUSTRIAL"),
        QStringLiteral("cMun_104=3550308"),
        QStringLiteral("xMun_105=SAO PAULO"),
        QStringLiteral("cep_106=01001000"),
        QStringLiteral("uf_107=SP"),
        QStringLiteral("fone_110=1133334444"),
        QStringLiteral("CRT_1573=3"),
        QStringLiteral("cnpj_112=33009911002506"),
        QStringLiteral("ie_114=123456789012"),
        QStringLiteral("xNome_115=CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"),
        QStringLiteral("xLgr_119=RUA DO FRIGORIFICO"),
        QStringLiteral("nro_120=100"),
        QStringLiteral("xBairro_122=DISTRITO INDUSTRIAL"),
        QStringLiteral("cMun_123=3550308"),
        QStringLiteral("xMun_124=SAO PAULO"),
        QStringLiteral("cep_125=01001000"),
        QStringLiteral("uf_126=SP"),
        QStringLiteral("cPais_127=1058"),
        QStringLiteral("xPais_128=BRASIL"),
        QStringLiteral("cnpj_199=11222333000181"),
        QStringLiteral("ie_201=104567890"),
        QStringLiteral("xNome_202=CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"),
        QStringLiteral("xLgr_206=AVENIDA DO COMERCIO"),
        QStringLiteral("nro_207=2000"),
        QStringLiteral("xBairro_209=SETOR CENTRAL"),
        QStringLiteral("cMun_210=5208707"),
        QStringLiteral("xMun_211=GOIANIA"),
        QStringLiteral("cep_212=74000000"),
        QStringLiteral("uf_213=GO"),
        QStringLiteral("vTPrest_228=1500.00"),
        QStringLiteral("vRec_229=1500.00"),
        QStringLiteral("cst_609=00"),
        QStringLiteral("vBC_610=1500.00"),
        QStringLiteral("pICMS_611=12.00"),
        QStringLiteral("vICMS_612=180.00"),
        QStringLiteral("vCarga_671=85000.00"),
        QStringLiteral("proPred_271=CARNE BOVINA"),
        QStringLiteral("versaoModal_636=4.00"),
        QStringLiteral("rntrc_305=12345678"),
        // Road-modal driver of the older layouts: no place in 4.00, left out.
        QStringLiteral("xNome_354=JOAO DA SILVA"),
        QStringLiteral("CNPJ_471=33009911002506"),
        QStringLiteral("xContato_472=SUPORTE FISCAL"),
        QStringLiteral("email_473=fiscal@example.com"),
        QStringLiteral("fone_474=1133334444"),
    };
    // The hash is taken over the CSRT and this document's key, so it differs for every number and
    // emission type. Without a CSRT both fields are left out together.
    if (!o.csrt.isEmpty())
        l << QStringLiteral("idCSRT_475=001")
          << QStringLiteral("hashCSRT_476=") + fiscal::hashCsrt(o.csrt, k);
    // Any emission type other than 1 is a contingency and has to state when it began and why. The
    // start, 09:30, lies before the emission at 10:00.
    if (o.emissionType != 1) {
        l << QStringLiteral("dhCont_602=2024-01-15T09:30:00-03:00")
          << QStringLiteral("xJust_603=FALHA DE COMUNICACAO COM A SEFAZ AUTORIZADORA");
    }
    // Closes the main record. The conditional fields above belong to it and so must be added
    // before this line; the records that follow open and close on their own.
    l << QStringLiteral("salvarCTe");
    l << QStringLiteral("incluirInfNFe") << QStringLiteral("chave_156=") + carriedNoteKey()
      << QStringLiteral("salvarInfNFe");
    // The two components, 1200.00 and 300.00, add up to the 1500.00 of vTPrest_228 and vRec_229.
    // Opening the same kind of record twice is how TX2 expresses a repeated group.
    l << QStringLiteral("incluirComp") << QStringLiteral("xNome_230=FRETE PESO")
      << QStringLiteral("vComp_231=1200.00") << QStringLiteral("salvarComp");
    l << QStringLiteral("incluirComp") << QStringLiteral("xNome_230=PEDAGIO")
      << QStringLiteral("vComp_231=300.00") << QStringLiteral("salvarComp");
    // The load's gross weight as a quantity record: 18000 in the unit coded 01.
    l << QStringLiteral("incluirinfQ") << QStringLiteral("cUnid_240=01")
      << QStringLiteral("tpMed_241=PESO BRUTO") << QStringLiteral("qCarga_242=18000.0000")
      << QStringLiteral("salvarinfQ");
    // Two free observations, each a name and a text. They carry the plate and the driver, which
    // the road group of this layout no longer holds.
    l << QStringLiteral("incluirObsCont") << QStringLiteral("xCampo_89=PLACA")
      << QStringLiteral("xTexto_90=ABC1D23") << QStringLiteral("salvarObsCont");
    l << QStringLiteral("incluirObsCont") << QStringLiteral("xCampo_89=MOTORISTA")
      << QStringLiteral("xTexto_90=JOAO DA SILVA") << QStringLiteral("salvarObsCont");
    // The join puts line breaks only between lines, so one more ends the last line. Each line then
    // ends in CRLF, and a test can remove a whole line by matching it with its ending.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString mdfeKey(const MdfeOptions& o) {
    // Model 58 marks the manifest, and the code must stay equal to cMDF_11 in the text below.
    return key(58, o.cnpj, o.number, o.emissionType, QStringLiteral("00000345"));
}

QString mdfeTx2(const MdfeOptions& o) {
    // Used for the Id and, through its last digit, for cDV_12.
    const QString k = mdfeKey(o);
    // Here the whole list is fixed in one piece: the emission type changes only tpEmis_15 and the
    // key, with no extra contingency fields as in the CT-e. Order matters, since infNFe opens
    // inside the unloading city that owns it and NAVER inside the insurance record, while the
    // driver, the trailer and the payment component follow records already closed. The totals
    // match the records: qNFe_71 is 1 for the single note, and the component of 1500.00 equals
    // vContrato_189. Begin and end marks appear in lower and upper case.
    const QStringList l = {
        QStringLiteral("incluirenviMDFe"),
        QStringLiteral("idLote=1"),
        QStringLiteral("versao=3.00"),
        QStringLiteral("versao_2=3.00"),
        QStringLiteral("id_3=MDFe") + k,
        QStringLiteral("cUF_5=35"),
        QStringLiteral("tpAmb_6=2"),
        QStringLiteral("tpEmit_7=2"),
        QStringLiteral("mod_8=58"),
        QStringLiteral("serie_9=1"),
        QStringLiteral("nMDF_10=%1").arg(o.number),
        QStringLiteral("cMDF_11=00000345"),
        QStringLiteral("cDV_12=") + k.right(1),
        QStringLiteral("modal_13=1"),
        QStringLiteral("dhEmi_14=2024-01-15T10:00:00-03:00"),
        QStringLiteral("tpEmis_15=%1").arg(o.emissionType),
        QStringLiteral("procEmi_16=0"),
        QStringLiteral("verProc_17=KORVA 1.0"),
        QStringLiteral("UFIni_18=SP"),
        QStringLiteral("UFFim_19=GO"),
        QStringLiteral("CNPJ_26=") + o.cnpj,
        QStringLiteral("IE_27=123456789012"),
        QStringLiteral("xNome_28=FRIGORIFICO MODELO LTDA"),
        QStringLiteral("xLgr_31=RUA DO FRIGORIFICO"),
        QStringLiteral("nro_32=100"),
        QStringLiteral("xBairro_34=DISTRITO INDUSTRIAL"),
        QStringLiteral("cMun_35=3550308"),
        QStringLiteral("xMun_36=SAO PAULO"),
        QStringLiteral("CEP_37=01001000"),
        QStringLiteral("UF_38=SP"),
        QStringLiteral("fone_39=1133334444"),
        QStringLiteral("versaoModal_42=3.00"),
        QStringLiteral("qNFe_71=1"),
        QStringLiteral("vCarga_73=85000.00"),
        QStringLiteral("cUnid_74=01"),
        QStringLiteral("qCarga_75=18000.0001"),
        QStringLiteral("infCpl_80=CARGA FRIGORIFICADA"),
        QStringLiteral("tpCarga_200=05"),
        QStringLiteral("xProd_201=CARNE BOVINA"),
        QStringLiteral("NCM_203=02013000"),
        QStringLiteral("CEP_204=01001000"),
        QStringLiteral("CEP_207=74000000"),
        QStringLiteral("CNPJ_179=33009911002506"),
        QStringLiteral("XCONTATO_180=SUPORTE FISCAL"),
        QStringLiteral("EMAIL_181=fiscal@example.com"),
        QStringLiteral("FONE_182=1133334444"),
        QStringLiteral("salvarenviMDFe"),
        QStringLiteral("incluirinfMunCarrega"),
        QStringLiteral("cMunCarrega_21=3550308"),
        QStringLiteral("xMunCarrega_22=SAO PAULO"),
        QStringLiteral("salvarinfMunCarrega"),
        QStringLiteral("incluirinfPercurso"),
        QStringLiteral("UFPer_24=MG"),
        QStringLiteral("salvarinfPercurso"),
        QStringLiteral("incluirinfMunDescarga"),
        QStringLiteral("cMunDescarga_46=5208707"),
        QStringLiteral("xMunDescarga_47=GOIANIA"),
        QStringLiteral("incluirinfNFe"),
        QStringLiteral("chNFe_58=") + carriedNoteKey(),
        QStringLiteral("salvarinfNFe"),
        QStringLiteral("salvarinfMunDescarga"),
        QStringLiteral("incluirlacres"),
        QStringLiteral("nLacre_77=000123"),
        QStringLiteral("salvarlacres"),
        QStringLiteral("incluirRodo"),
        QStringLiteral("RNTRC_rodo_2=12345678"),
        QStringLiteral("cInt_rodo_5=1"),
        QStringLiteral("placa_rodo_6=ABC1D23"),
        QStringLiteral("tara_rodo_7=8000"),
        QStringLiteral("capKG_rodo_8=20000"),
        QStringLiteral("CPF_rodo_28=12345678909"),
        QStringLiteral("RNTRC_rodo_11=87654321"),
        QStringLiteral("xNome_rodo_30=TRANSPORTADOR AUTONOMO"),
        QStringLiteral("IE_rodo_31=ISENTO"),
        QStringLiteral("UF_rodo_32=SP"),
        QStringLiteral("tpProp_33=2"),
        QStringLiteral("tpRod_rodo_34=03"),
        QStringLiteral("tpCar_rodo_35=02"),
        QStringLiteral("UF_rodo_36=SP"),
        QStringLiteral("salvarRodo"),
        QStringLiteral("incluircondutor"),
        QStringLiteral("xNome_rodo_13=JOAO DA SILVA"),
        QStringLiteral("CPF_rodo_14=12345678909"),
        QStringLiteral("salvarcondutor"),
        QStringLiteral("incluirveicReboque"),
        QStringLiteral("cInt_rodo_16=2"),
        QStringLiteral("placa_rodo_17=DEF4G56"),
        QStringLiteral("tara_rodo_18=5000"),
        QStringLiteral("capKG_rodo_19=25000"),
        QStringLiteral("tpCar_rodo_43=02"),
        QStringLiteral("UF_rodo_44=SP"),
        QStringLiteral("salvarveicReboque"),
        QStringLiteral("incluirseg"),
        QStringLiteral("respSeg_153=1"),
        QStringLiteral("CNPJ_154=33009911002506"),
        QStringLiteral("xSeg_156=SEGURADORA EXEMPLO"),
        QStringLiteral("CNPJ_157=11222333000181"),
        QStringLiteral("nApol_158=APOLICE123"),
        QStringLiteral("INCLUIRNAVER"),
        QStringLiteral("nAver_159=000111222"),
        QStringLiteral("SALVARNAVER"),
        QStringLiteral("salvarseg"),
        QStringLiteral("incluirinfPag"),
        QStringLiteral("xnome_185=FRIGORIFICO MODELO LTDA"),
        QStringLiteral("CNPJ_187=33009911002506"),
        QStringLiteral("vContrato_189=1500.00"),
        QStringLiteral("indPag_190=0"),
        QStringLiteral("codBanco_191=001"),
        QStringLiteral("codAgencia_192=12345"),
        QStringLiteral("salvarinfPag"),
        QStringLiteral("incluirComp"),
        QStringLiteral("tpComp_194=01"),
        QStringLiteral("vComp_195=1500.00"),
        QStringLiteral("xComp_196=FRETE"),
        QStringLiteral("salvarComp"),
    };
    // As in the CT-e text, the added line break ends the last mark like the others.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace samples
