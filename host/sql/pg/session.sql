-- Objects private to one session: temporary tables, which only their session sees and which vanish
-- with it, so two sessions never see each other's lists, parameter rows or inconsistencies.
-- A session creates them once, right after it connects, with SELECT KORVA.PREPARA_SESSAO(): a
-- read-only transaction may write them but not create them. Statements name them
-- pg_temp.CLAUSULA_IN, pg_temp.KORVA_SESSION and pg_temp.INCONSISTENCIA_CONTABILIZACAO (the ERP's
-- KORVA.CLAUSULA_IN, KORVA.KORVA_SESSION and KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO).

-- The scratch list's texts follow the host data rule: '' is stored as NULL.
CREATE FUNCTION KORVA.CLAUSULA_IN_CONVERTE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.CARACTER = '' THEN
    NEW.CARACTER := NULL;
  END IF;
  RETURN NEW;
END
$$;

CREATE FUNCTION KORVA.PREPARA_SESSAO() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.clausula_in') IS NULL THEN
    -- Multi-value filters handed to SQL: one list per CHAVE, each row filling one value column.
    CREATE TEMP TABLE CLAUSULA_IN (
      CHAVE      NUMERIC NOT NULL,
      NUMERO     NUMERIC,
      DATA       oracle.DATE,
      CARACTER   VARCHAR(4000)
    );
    CREATE INDEX CLAUSULA_IN_CHAVE ON pg_temp.CLAUSULA_IN (CHAVE);
    CREATE TRIGGER CLAUSULA_IN_CONVERTE BEFORE INSERT OR UPDATE ON pg_temp.CLAUSULA_IN
      FOR EACH ROW EXECUTE FUNCTION KORVA.CLAUSULA_IN_CONVERTE();
  END IF;
  IF to_regclass('pg_temp.korva_session') IS NULL THEN
    -- Session parameters the host leaves for the module (rows named '*BDE*...').
    CREATE TEMP TABLE KORVA_SESSION (
      NAME       VARCHAR(100) NOT NULL,
      C_VALUE    VARCHAR(4000),
      N_VALUE    NUMERIC,
      D_VALUE    oracle.DATE
    );
  END IF;
  IF to_regclass('pg_temp.inconsistencia_contabilizacao') IS NULL THEN
    -- Accounting inconsistencies recorded by KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA.
    CREATE TEMP TABLE INCONSISTENCIA_CONTABILIZACAO (
      CODIGO_EMPRESA NUMERIC,
      DATA           oracle.DATE,
      CHAVE          NUMERIC,
      ESPECIE        VARCHAR(30),
      DOCUMENTO      VARCHAR(30),
      DESCRICAO_ERRO VARCHAR(4000)
    );
  END IF;
  IF to_regclass('pg_temp.inconsistencia_pendente') IS NULL THEN
    -- Inconsistencies noted by the online accounting and not yet recorded (a package variable in
    -- Oracle). ORDEM keeps them in the order they were noted.
    CREATE TEMP TABLE INCONSISTENCIA_PENDENTE (
      ORDEM          BIGINT GENERATED ALWAYS AS IDENTITY,
      CODIGO_EMPRESA NUMERIC,
      DATA           oracle.DATE,
      CHAVE          NUMERIC,
      ESPECIE        VARCHAR(30),
      DOCUMENTO      VARCHAR(30),
      DESCRICAO_ERRO VARCHAR(4000)
    );
  END IF;
END
$$;
