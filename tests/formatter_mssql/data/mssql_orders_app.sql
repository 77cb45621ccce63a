-- An order application's deployment and maintenance batches: tables, indexes, procedures with
-- TRY/CATCH, MERGE with OUTPUT, reports, cursors, dynamic SQL, security and housekeeping.
-- Each batch between lines "@@@@" is a case.
@@@@
SET NOCOUNT ON;
GO
@@@@
IF OBJECT_ID('dbo.OrderAudit', 'U') IS NOT NULL
    DROP TABLE dbo.OrderAudit;
GO
@@@@
CREATE TABLE dbo.OrderAudit (
    AuditId      INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_OrderAudit PRIMARY KEY CLUSTERED,
    OrderId      INT NOT NULL,
    ActionCode   CHAR(1) NOT NULL,
    ChangedBy    SYSNAME NOT NULL CONSTRAINT DF_OrderAudit_ChangedBy DEFAULT SUSER_SNAME(),
    ChangedAt    DATETIME2(3) NOT NULL CONSTRAINT DF_OrderAudit_ChangedAt DEFAULT SYSUTCDATETIME(),
    OldTotal     DECIMAL(18, 2) NULL,
    NewTotal     DECIMAL(18, 2) NULL
);
GO
@@@@
CREATE NONCLUSTERED INDEX IX_OrderAudit_OrderId
    ON dbo.OrderAudit (OrderId, ChangedAt DESC)
    INCLUDE (ActionCode, NewTotal)
    WITH (FILLFACTOR = 90, ONLINE = ON);
GO
@@@@
CREATE UNIQUE INDEX UX_Customer_Email ON dbo.Customer (Email) WHERE Email IS NOT NULL;
GO
@@@@
ALTER TABLE dbo.Orders ADD ShippedAt DATETIME2(0) NULL, Carrier NVARCHAR(40) NULL;
GO
@@@@
ALTER TABLE dbo.Orders ALTER COLUMN Carrier NVARCHAR(80) NOT NULL;
GO
@@@@
ALTER TABLE dbo.Orders WITH CHECK ADD CONSTRAINT FK_Orders_Customer FOREIGN KEY (CustomerId) REFERENCES dbo.Customer (CustomerId) ON DELETE CASCADE;
GO
@@@@
ALTER TABLE dbo.Orders DROP CONSTRAINT DF_Orders_Status;
GO
@@@@
ALTER TABLE dbo.Orders DROP COLUMN LegacyCode;
GO
@@@@
CREATE OR ALTER PROCEDURE dbo.usp_CloseOrder
    @OrderId INT,
    @ClosedBy NVARCHAR(128) = NULL,
    @RowsClosed INT OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    BEGIN TRY
        BEGIN TRANSACTION;
        UPDATE o
           SET o.Status = 'C',
               o.ClosedAt = SYSUTCDATETIME(),
               o.ClosedBy = COALESCE(@ClosedBy, SUSER_SNAME())
          FROM dbo.Orders AS o
         WHERE o.OrderId = @OrderId
           AND o.Status <> 'C';
        SET @RowsClosed = @@ROWCOUNT;
        IF @RowsClosed = 0
            THROW 50001, 'Order not found or already closed.', 1;
        INSERT INTO dbo.OrderAudit (OrderId, ActionCode) VALUES (@OrderId, 'C');
        COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        DECLARE @msg NVARCHAR(4000) = ERROR_MESSAGE();
        RAISERROR(@msg, 16, 1);
        RETURN -1;
    END CATCH
    RETURN 0;
END
GO
@@@@
DECLARE @Changes TABLE (ActionTaken NVARCHAR(10), ProductId INT, OldPrice MONEY, NewPrice MONEY);
MERGE dbo.Product AS tgt
USING (SELECT ProductId, ListPrice FROM staging.ProductPrice WHERE BatchId = 42) AS src
   ON tgt.ProductId = src.ProductId
WHEN MATCHED AND tgt.ListPrice <> src.ListPrice THEN
    UPDATE SET tgt.ListPrice = src.ListPrice, tgt.ModifiedAt = GETDATE()
WHEN NOT MATCHED BY TARGET THEN
    INSERT (ProductId, ListPrice, ModifiedAt) VALUES (src.ProductId, src.ListPrice, GETDATE())
WHEN NOT MATCHED BY SOURCE AND tgt.Discontinued = 0 THEN
    UPDATE SET tgt.Discontinued = 1
OUTPUT $action, inserted.ProductId, deleted.ListPrice, inserted.ListPrice INTO @Changes;
SELECT ActionTaken, COUNT(*) AS Cnt FROM @Changes GROUP BY ActionTaken;
GO
@@@@
WITH RankedSales AS (
    SELECT s.SalesPersonId,
           s.Region,
           SUM(s.Amount) AS Total,
           RANK() OVER (PARTITION BY s.Region ORDER BY SUM(s.Amount) DESC) AS Rnk
    FROM dbo.Sales AS s
    WHERE s.SaleDate >= DATEADD(MONTH, -3, CAST(GETDATE() AS DATE))
    GROUP BY s.SalesPersonId, s.Region
)
SELECT r.Region, p.FullName, r.Total
FROM RankedSales AS r
JOIN dbo.Person AS p ON p.PersonId = r.SalesPersonId
WHERE r.Rnk <= 3
ORDER BY r.Region, r.Rnk;
GO
@@@@
WITH OrgChart (EmployeeId, ManagerId, Lvl, Path) AS (
    SELECT EmployeeId, ManagerId, 0, CAST(EmployeeId AS VARCHAR(400))
    FROM dbo.Employee WHERE ManagerId IS NULL
    UNION ALL
    SELECT e.EmployeeId, e.ManagerId, oc.Lvl + 1, CAST(oc.Path + '/' + CAST(e.EmployeeId AS VARCHAR(10)) AS VARCHAR(400))
    FROM dbo.Employee AS e
    INNER JOIN OrgChart AS oc ON e.ManagerId = oc.EmployeeId
)
SELECT * FROM OrgChart OPTION (MAXRECURSION 50);
GO
@@@@
SELECT c.CustomerId, c.Name, lo.OrderId, lo.OrderDate
FROM dbo.Customer AS c
CROSS APPLY (
    SELECT TOP (3) o.OrderId, o.OrderDate
    FROM dbo.Orders AS o
    WHERE o.CustomerId = c.CustomerId
    ORDER BY o.OrderDate DESC
) AS lo;
GO
@@@@
SELECT c.CustomerId, x.LastOrder
FROM dbo.Customer c
OUTER APPLY (SELECT MAX(OrderDate) AS LastOrder FROM dbo.Orders o WHERE o.CustomerId = c.CustomerId) x;
GO
@@@@
SELECT OrderId, OrderDate, Amount,
       SUM(Amount) OVER (PARTITION BY CustomerId ORDER BY OrderDate ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS RunningTotal,
       LAG(Amount, 1, 0) OVER (PARTITION BY CustomerId ORDER BY OrderDate) AS PrevAmount,
       ROW_NUMBER() OVER (ORDER BY OrderDate) AS rn
FROM dbo.Orders;
GO
@@@@
SELECT OrderId, OrderDate FROM dbo.Orders ORDER BY OrderDate DESC OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY;
GO
@@@@
IF OBJECT_ID('tempdb..#Work') IS NOT NULL DROP TABLE #Work;
CREATE TABLE #Work (Id INT PRIMARY KEY, Payload NVARCHAR(MAX));
INSERT INTO #Work (Id, Payload)
SELECT TOP (1000) OrderId, Notes FROM dbo.Orders WITH (NOLOCK) WHERE Notes IS NOT NULL;
SELECT Id, Payload INTO #Work2 FROM #Work WHERE LEN(Payload) > 100;
DROP TABLE #Work;
GO
@@@@
DECLARE @sql NVARCHAR(MAX), @table SYSNAME = N'Orders', @minId INT = 100;
SET @sql = N'SELECT COUNT(*) FROM dbo.' + QUOTENAME(@table) + N' WHERE OrderId > @p';
EXEC sp_executesql @sql, N'@p INT', @p = @minId;
GO
@@@@
EXEC (N'UPDATE STATISTICS dbo.Orders WITH FULLSCAN');
GO
@@@@
DECLARE @id INT, @name NVARCHAR(100);
DECLARE cur CURSOR LOCAL FAST_FORWARD FOR
    SELECT CustomerId, Name FROM dbo.Customer WHERE IsActive = 1;
OPEN cur;
FETCH NEXT FROM cur INTO @id, @name;
WHILE @@FETCH_STATUS = 0
BEGIN
    PRINT CONCAT('Customer ', @id, ': ', @name);
    FETCH NEXT FROM cur INTO @id, @name;
END
CLOSE cur;
DEALLOCATE cur;
GO
@@@@
DECLARE @i INT = 0;
WHILE @i < 10
BEGIN
    SET @i += 1;
    IF @i % 2 = 0 CONTINUE;
    IF @i > 7 BREAK;
    PRINT @i;
END
GO
@@@@
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'IX_Orders_Status' AND object_id = OBJECT_ID('dbo.Orders'))
BEGIN
    DROP INDEX IX_Orders_Status ON dbo.Orders;
END
ELSE
BEGIN
    PRINT 'Index not present';
END
GO
@@@@
CREATE OR ALTER VIEW dbo.vActiveCustomers
WITH SCHEMABINDING
AS
SELECT CustomerId, Name, Email FROM dbo.Customer WHERE IsActive = 1;
GO
@@@@
CREATE OR ALTER FUNCTION dbo.fn_OrdersFor (@CustomerId INT)
RETURNS TABLE
AS
RETURN (
    SELECT OrderId, OrderDate, Amount FROM dbo.Orders WHERE CustomerId = @CustomerId
);
GO
@@@@
CREATE FUNCTION dbo.fn_FullName (@First NVARCHAR(50), @Last NVARCHAR(50))
RETURNS NVARCHAR(101)
WITH SCHEMABINDING
AS
BEGIN
    RETURN LTRIM(RTRIM(ISNULL(@First, '') + ' ' + ISNULL(@Last, '')));
END
GO
@@@@
CREATE TRIGGER dbo.trg_Orders_Audit ON dbo.Orders
AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    INSERT INTO dbo.OrderAudit (OrderId, ActionCode, OldTotal, NewTotal)
    SELECT i.OrderId, 'U', d.Total, i.Total
    FROM inserted i JOIN deleted d ON d.OrderId = i.OrderId
    WHERE i.Total <> d.Total;
END
GO
@@@@
UPDATE TOP (500) dbo.Orders SET Archived = 1 OUTPUT inserted.OrderId INTO dbo.ArchivedIds (OrderId) WHERE OrderDate < '20200101';
GO
@@@@
DELETE FROM dbo.OrderAudit WHERE ChangedAt < DATEADD(YEAR, -2, SYSUTCDATETIME());
GO
@@@@
DELETE a FROM dbo.OrderAudit a INNER JOIN dbo.Orders o ON o.OrderId = a.OrderId WHERE o.Archived = 1;
GO
@@@@
SELECT *
FROM (SELECT Region, YEAR(SaleDate) AS Yr, Amount FROM dbo.Sales) AS src
PIVOT (SUM(Amount) FOR Yr IN ([2022], [2023], [2024])) AS pvt;
GO
@@@@
SELECT o.OrderId,
       CASE WHEN o.Total >= 1000 THEN 'Large' WHEN o.Total >= 100 THEN 'Medium' ELSE 'Small' END AS SizeBand,
       IIF(o.ShippedAt IS NULL, 'Pending', 'Shipped') AS ShipState,
       TRY_CONVERT(DATE, o.RawDate, 112) AS ParsedDate,
       STRING_AGG(l.Sku, ',') WITHIN GROUP (ORDER BY l.Sku) AS Skus
FROM dbo.Orders o
LEFT JOIN dbo.OrderLine l ON l.OrderId = o.OrderId
GROUP BY o.OrderId, o.Total, o.ShippedAt, o.RawDate;
GO
@@@@
SELECT Name FROM dbo.Customer FOR XML PATH('Customer'), ROOT('Customers');
GO
@@@@
SELECT j.[key], j.[value] FROM OPENJSON(@json) AS j;
GO
@@@@
BEGIN TRAN;
SAVE TRANSACTION BeforeCleanup;
TRUNCATE TABLE staging.ProductPrice;
COMMIT;
GO
@@@@
GRANT EXECUTE ON dbo.usp_CloseOrder TO AppRole;
GO
@@@@
CREATE SCHEMA reporting AUTHORIZATION dbo;
GO
@@@@
CREATE SEQUENCE dbo.InvoiceNumbers AS BIGINT START WITH 1000 INCREMENT BY 1;
GO
@@@@
SELECT NEXT VALUE FOR dbo.InvoiceNumbers AS InvoiceNo;
GO
@@@@
WAITFOR DELAY '00:00:05';
GO
@@@@
INSERT INTO dbo.Region (RegionCode, Name) VALUES ('N', N'North'), ('S', N'South'), ('E', N'East');
GO
@@@@
SELECT DISTINCT c.Country FROM dbo.Customer AS c WHERE EXISTS (SELECT 1 FROM dbo.Orders AS o WHERE o.CustomerId = c.CustomerId) ORDER BY 1;
GO
@@@@
CREATE TABLE dbo.Invoice (
    InvoiceId INT NOT NULL,
    Total AS (Qty * UnitPrice) PERSISTED,
    Qty INT NOT NULL,
    UnitPrice MONEY NOT NULL,
    RowVer ROWVERSION,
    CONSTRAINT PK_Invoice PRIMARY KEY NONCLUSTERED (InvoiceId),
    CONSTRAINT CK_Invoice_Qty CHECK (Qty > 0)
) ON [PRIMARY];
GO
@@@@
CREATE CLUSTERED COLUMNSTORE INDEX CCI_Fact ON dbo.FactSales;
GO
@@@@
ALTER INDEX ALL ON dbo.Orders REBUILD WITH (ONLINE = ON);
GO
@@@@
ALTER INDEX IX_Orders_Date ON dbo.Orders REORGANIZE;
GO
@@@@
ALTER TABLE dbo.Orders NOCHECK CONSTRAINT ALL;
GO
@@@@
ALTER TABLE dbo.Orders ADD CONSTRAINT DF_Orders_Status DEFAULT ('N') FOR Status;
GO
@@@@
EXEC sp_rename 'dbo.Orders.Carrier', 'ShipCarrier', 'COLUMN';
GO
@@@@
EXEC dbo.usp_CloseOrder @OrderId = 5, @RowsClosed = @n OUTPUT;
GO
@@@@
SELECT TOP (10) WITH TIES Name, Score FROM dbo.Players ORDER BY Score DESC;
GO
@@@@
SELECT o.OrderId, STUFF((SELECT ',' + l.Sku FROM dbo.OrderLine l WHERE l.OrderId = o.OrderId FOR XML PATH('')), 1, 1, '') AS Skus FROM dbo.Orders o;
GO
@@@@
SELECT value FROM STRING_SPLIT(@list, ',') WHERE RTRIM(value) <> '';
GO
@@@@
SELECT CustomerId, Amount, NTILE(4) OVER (ORDER BY Amount) AS Quartile, PERCENT_RANK() OVER (ORDER BY Amount) AS Pr FROM dbo.Sales;
GO
@@@@
SELECT FORMAT(OrderDate, 'yyyy-MM') AS Mon, EOMONTH(OrderDate) AS MonthEnd, DATEFROMPARTS(YEAR(OrderDate), 1, 1) AS YearStart FROM dbo.Orders;
GO
@@@@
SELECT * FROM dbo.Orders o WHERE o.OrderDate >= @from AND o.OrderDate < DATEADD(DAY, 1, @to) OPTION (RECOMPILE);
GO
@@@@
UPDATE dbo.Stock SET Qty = Qty - l.Qty FROM dbo.Stock s INNER JOIN @lines l ON l.Sku = s.Sku;
GO
@@@@
INSERT INTO dbo.Log (Msg) EXEC dbo.usp_GetMessages @since = '2024-01-01';
GO
@@@@
DECLARE @t TABLE (Id INT);
INSERT @t VALUES (1), (2);
GO
@@@@
SELECT u.Name, x.Tag FROM dbo.Users u CROSS APPLY STRING_SPLIT(u.Tags, ';') AS x(Tag);
GO
@@@@
SELECT * FROM dbo.Product FOR SYSTEM_TIME AS OF '2024-01-01T00:00:00';
GO
@@@@
SELECT JSON_VALUE(Doc, '$.customer.name') AS Name FROM dbo.Docs WHERE ISJSON(Doc) = 1;
GO
@@@@
SELECT Id, Doc FROM dbo.Docs FOR JSON PATH, INCLUDE_NULL_VALUES;
GO
@@@@
CREATE TYPE dbo.IdList AS TABLE (Id INT PRIMARY KEY);
GO
@@@@
CREATE PROCEDURE dbo.usp_Touch @Ids dbo.IdList READONLY
AS
SET NOCOUNT ON;
UPDATE t SET Touched = 1 FROM dbo.Things t JOIN @Ids i ON i.Id = t.Id;
GO
@@@@
BEGIN TRY
    EXEC dbo.usp_Risky;
END TRY
BEGIN CATCH
    SELECT ERROR_NUMBER() AS Num, ERROR_LINE() AS Line, ERROR_PROCEDURE() AS Proc;
    THROW;
END CATCH;
GO
@@@@
IF @@ERROR <> 0 GOTO Failed;
PRINT 'ok';
Failed:
PRINT 'failed';
GO
@@@@
CREATE LOGIN AppUser WITH PASSWORD = 'x', CHECK_POLICY = OFF;
GO
@@@@
CREATE USER AppUser FOR LOGIN AppUser WITH DEFAULT_SCHEMA = dbo;
GO
@@@@
ALTER ROLE db_datareader ADD MEMBER AppUser;
GO
@@@@
DENY DELETE ON dbo.Orders TO AppUser;
GO
@@@@
USE master;
GO
@@@@
DBCC CHECKDB (N'Shop') WITH NO_INFOMSGS;
GO
@@@@
BACKUP DATABASE Shop TO DISK = N'D:\bak\shop.bak' WITH COMPRESSION, INIT;
GO
@@@@
SET TRANSACTION ISOLATION LEVEL SNAPSHOT;
GO
@@@@
SELECT COUNT_BIG(*) FROM dbo.Orders WITH (INDEX(IX_Orders_Date), NOLOCK);
GO
@@@@
SELECT * FROM OPENQUERY(LinkedSrv, 'SELECT * FROM remote.tbl');
GO
@@@@
DROP PROCEDURE IF EXISTS dbo.usp_Old;
GO
@@@@
DROP TABLE IF EXISTS dbo.Tmp, dbo.Tmp2;
GO
@@@@
CREATE STATISTICS st_Orders_Date ON dbo.Orders (OrderDate) WITH FULLSCAN;
GO
@@@@
SELECT * INTO #x FROM dbo.Orders WHERE 1 = 0;
GO
@@@@
SELECT a.Id FROM dbo.A a WHERE a.Id NOT IN (SELECT b.AId FROM dbo.B b WHERE b.AId IS NOT NULL) EXCEPT SELECT Id FROM dbo.C;
GO
@@@@
WITH x AS (SELECT Id, ROW_NUMBER() OVER (PARTITION BY Email ORDER BY Id) rn FROM dbo.Customer) DELETE FROM x WHERE rn > 1;
GO
@@@@
ENABLE TRIGGER dbo.trg_Orders_Audit ON dbo.Orders;
GO
@@@@
CREATE SYNONYM dbo.RemoteOrders FOR LinkedSrv.Shop.dbo.Orders;
GO
@@@@
SELECT Region, Product, SUM(Amount) AS Total FROM dbo.Sales GROUP BY GROUPING SETS ((Region, Product), (Region), ());
@@@@
SELECT Region, SUM(Amount) FROM dbo.Sales GROUP BY CUBE (Region, Product);
@@@@
SELECT Region, SUM(Amount) FROM dbo.Sales GROUP BY ROLLUP (Region, Product) HAVING GROUPING(Region) = 0;
@@@@
WITH d AS (SELECT Id, ROW_NUMBER() OVER (ORDER BY Id) rn FROM dbo.T) UPDATE d SET Id = rn;
@@@@
WITH src AS (SELECT * FROM staging.Prices) MERGE dbo.Prices AS t USING src AS s ON t.Id = s.Id WHEN MATCHED THEN UPDATE SET t.P = s.P WHEN NOT MATCHED THEN INSERT (Id, P) VALUES (s.Id, s.P);
@@@@
INSERT INTO dbo.Audit (Id) OUTPUT inserted.AuditId VALUES (1);
@@@@
DELETE FROM dbo.Queue OUTPUT deleted.* WHERE Id IN (SELECT TOP (10) Id FROM dbo.Queue ORDER BY Id);
@@@@
SELECT * FROM dbo.Big TABLESAMPLE (10 PERCENT);
@@@@
SELECT SUM(x) OVER (ORDER BY d RANGE BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM dbo.T;
@@@@
SELECT CHOOSE(2, 'a', 'b', 'c'), TRY_CAST('1' AS INT), CONVERT(VARCHAR(10), GETDATE(), 120), d AT TIME ZONE 'UTC' FROM dbo.T;
@@@@
SELECT * FROM dbo.T ORDER BY d OFFSET @skip ROWS FETCH NEXT @take ROWS ONLY;
@@@@
SELECT * FROM dbo.T ORDER BY CASE WHEN @sort = 'name' THEN Name END, CASE WHEN @sort = 'date' THEN d END DESC;
@@@@
SELECT v.a, v.b FROM (VALUES (1, 'x'), (2, 'y')) AS v (a, b);
@@@@
SELECT a.Id FROM dbo.A a LEFT HASH JOIN dbo.B b ON b.Id = a.Id;
@@@@
SELECT * FROM dbo.T t WHERE t.Name LIKE N'%[_]%' ESCAPE '\';
@@@@
SELECT COUNT(DISTINCT CustomerId) FROM dbo.Orders WHERE YEAR(OrderDate) = 2024 AND MONTH(OrderDate) BETWEEN 1 AND 3;
@@@@
SELECT TOP 1 @id = Id FROM dbo.T ORDER BY Id DESC;
@@@@
SELECT @total = SUM(Amount), @cnt = COUNT(*) FROM dbo.Orders;
@@@@
SELECT Id FROM dbo.T WHERE Id = ANY (SELECT Id FROM dbo.U) AND NOT Id = ALL (SELECT Id FROM dbo.V);
@@@@
SELECT * FROM dbo.Orders o INNER LOOP JOIN dbo.Customer c ON c.Id = o.CustomerId OPTION (FORCE ORDER, MAXDOP 1);
@@@@
SELECT * FROM sys.dm_exec_requests r CROSS APPLY sys.dm_exec_sql_text(r.sql_handle) t;
@@@@
SELECT PARSENAME('a.b.c', 1), OBJECT_SCHEMA_NAME(object_id), SCHEMA_NAME(schema_id) FROM sys.objects;
@@@@
SELECT CAST(NULL AS XML).value('(/a)[1]', 'int');
@@@@
SELECT x.n.value('@id', 'INT') AS Id FROM @doc.nodes('/root/item') AS x(n);
@@@@
SELECT * FROM dbo.T WHERE CONTAINS(Body, '"search*"');
@@@@
SELECT LEFT(Name, 3) + '...' AS Short, RIGHT('0000' + CAST(Id AS VARCHAR(4)), 4) FROM dbo.T;
@@@@
SELECT * FROM dbo.Orders WHERE OrderDate >= '2024-01-01' AND OrderDate < '2025-01-01' AND Status IN ('A', 'B') AND (Total > 100 OR Priority = 1);
@@@@
UPDATE STATISTICS dbo.Orders WITH FULLSCAN;
@@@@
SELECT name FROM sys.tables WHERE is_ms_shipped = 0 ORDER BY name COLLATE Latin1_General_CI_AS;
@@@@
SELECT a, b INTO #t FROM (SELECT 1 a, 2 b) x;
@@@@
SELECT LAST_VALUE(x) IGNORE NULLS OVER (ORDER BY d) FROM dbo.T;
@@@@
SELECT GREATEST(a, b), LEAST(a, b), DATE_BUCKET(WEEK, 1, d), GENERATE_SERIES(1, 10) FROM dbo.T;
@@@@
SELECT * FROM GENERATE_SERIES(1, 10);
@@@@
SELECT APPROX_COUNT_DISTINCT(CustomerId) FROM dbo.Orders;
@@@@
SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY Amount) OVER (PARTITION BY Region) FROM dbo.Sales;
@@@@
CREATE TABLE dbo.Events (Id BIGINT IDENTITY PRIMARY KEY, Payload NVARCHAR(MAX) NOT NULL CHECK (ISJSON(Payload) = 1), ValidFrom DATETIME2 GENERATED ALWAYS AS ROW START, ValidTo DATETIME2 GENERATED ALWAYS AS ROW END, PERIOD FOR SYSTEM_TIME (ValidFrom, ValidTo)) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.EventsHistory));
CREATE TABLE dbo.Part (Id INT NOT NULL, d DATE NOT NULL) ON ps_ByYear (d);
CREATE PARTITION FUNCTION pf_ByYear (DATE) AS RANGE RIGHT FOR VALUES ('2023-01-01', '2024-01-01');
CREATE PARTITION SCHEME ps_ByYear AS PARTITION pf_ByYear ALL TO ([PRIMARY]);
ALTER TABLE dbo.Orders ADD CONSTRAINT CK_Total CHECK (Total >= 0);
ALTER TABLE dbo.Orders ADD CONSTRAINT UQ_Ref UNIQUE NONCLUSTERED (RefNo);
ALTER TABLE dbo.Orders SET (LOCK_ESCALATION = TABLE);
ALTER TABLE dbo.Orders SWITCH PARTITION 1 TO dbo.OrdersArchive PARTITION 1;
CREATE INDEX IX_Filtered ON dbo.Orders (Status) INCLUDE (Total) WHERE Status = 'Open' WITH (DATA_COMPRESSION = PAGE) ON [INDEXES];
DROP INDEX IF EXISTS IX_Filtered ON dbo.Orders;
CREATE OR ALTER PROCEDURE dbo.usp_Page @Page INT = 1, @Size INT = 50 WITH RECOMPILE AS
BEGIN
    SELECT * FROM dbo.Orders ORDER BY Id OFFSET (@Page - 1) * @Size ROWS FETCH NEXT @Size ROWS ONLY;
END;
CREATE FUNCTION dbo.tvf_Split (@s NVARCHAR(MAX)) RETURNS @r TABLE (Item NVARCHAR(100)) AS
BEGIN
    INSERT @r SELECT value FROM STRING_SPLIT(@s, ',');
    RETURN;
END;
CREATE TRIGGER trg_ddl ON DATABASE FOR CREATE_TABLE AS PRINT 'table created';
CREATE TRIGGER dbo.trg_io ON dbo.vOrders INSTEAD OF INSERT AS BEGIN INSERT dbo.Orders (Id) SELECT Id FROM inserted; END;
BEGIN DISTRIBUTED TRANSACTION;
COMMIT TRANSACTION;
DECLARE @x XML = N'<a/>';
SET @x.modify('insert <b/> into (/a)[1]');
DECLARE @d DATETIMEOFFSET = SYSDATETIMEOFFSET();
SELECT SWITCHOFFSET(@d, '+01:00');
RAISERROR ('Progress %d%%', 0, 1, 50) WITH NOWAIT;
THROW 51000, N'Bad', 1;
EXEC ('SELECT 1') AT LinkedSrv;
EXECUTE AS USER = 'app'; REVERT;
OPEN SYMMETRIC KEY k DECRYPTION BY CERTIFICATE c;
SELECT * FROM dbo.T WITH (READPAST, UPDLOCK, ROWLOCK) WHERE Id = 1;
MERGE INTO dbo.T WITH (HOLDLOCK) AS t USING (VALUES (1, 'a')) AS s (Id, V) ON t.Id = s.Id WHEN MATCHED THEN UPDATE SET V = s.V WHEN NOT MATCHED THEN INSERT VALUES (s.Id, s.V);
INSERT INTO dbo.T DEFAULT VALUES;
SELECT IDENT_CURRENT('dbo.T'), SCOPE_IDENTITY(), @@IDENTITY;
TRUNCATE TABLE dbo.T WITH (PARTITIONS (1 TO 3));
CREATE VIEW dbo.v WITH SCHEMABINDING AS SELECT Id, COUNT_BIG(*) AS c FROM dbo.T GROUP BY Id;
CREATE UNIQUE CLUSTERED INDEX IX_v ON dbo.v (Id);
SET IDENTITY_INSERT dbo.T ON;
SET DATEFORMAT ymd;
SET LANGUAGE us_english;
SET STATISTICS IO, TIME ON;
CHECKPOINT;
ALTER DATABASE Shop SET RECOVERY SIMPLE;
ALTER DATABASE CURRENT SET COMPATIBILITY_LEVEL = 160;
@@@@
SELECT DATEDIFF_BIG(ms, a, b), TRIM(' x '), TRIM('.' FROM x), CONCAT_WS(',', a, b), TRANSLATE(x, 'ab', 'cd') FROM dbo.T;
@@@@
SELECT STRING_AGG(CONVERT(NVARCHAR(MAX), Name), N', ') FROM dbo.T;
@@@@
SELECT * FROM dbo.T t WHERE EXISTS (SELECT * FROM dbo.U u WHERE u.Id = t.Id) ORDER BY t.Id OFFSET 0 ROWS;
@@@@
SELECT DISTINCT TOP 10 Name FROM dbo.T ORDER BY Name;
@@@@
SELECT Name, COUNT(*) OVER () AS Total FROM dbo.T;
@@@@
SELECT * FROM dbo.T FOR SYSTEM_TIME BETWEEN '2024-01-01' AND '2024-02-01';
@@@@
SELECT * FROM dbo.T FOR SYSTEM_TIME ALL;
@@@@
SELECT * FROM OPENROWSET(BULK 'C:\data.json', SINGLE_CLOB) AS j;
@@@@
SELECT * FROM OPENJSON(@j) WITH (Id INT '$.id', Name NVARCHAR(50) '$.name') AS x;
@@@@
BULK INSERT dbo.T FROM 'C:\data.csv' WITH (FIELDTERMINATOR = ',', ROWTERMINATOR = '\n', FIRSTROW = 2);
@@@@
INSERT INTO dbo.T (a) SELECT a FROM OPENROWSET('SQLNCLI', 'Server=x;Trusted_Connection=yes;', 'SELECT a FROM db.dbo.t');
@@@@
UPDATE dbo.T SET Doc.modify('replace value of (/a/text())[1] with "x"') WHERE Id = 1;
@@@@
UPDATE dbo.T SET @v = Col = Col + 1;
@@@@
SELECT $IDENTITY, $ROWGUID FROM dbo.T;
@@@@
SELECT * FROM dbo.T WHERE Col LIKE '[a-c]%' COLLATE SQL_Latin1_General_CP1_CI_AS;
@@@@
SELECT CAST(1 AS DECIMAL(38, 10)) * 2.5e3, 0x1F, N'ü', -1.5;
@@@@
DECLARE @tbl TABLE (Id INT INDEX ix1 NONCLUSTERED, Name NVARCHAR(10), INDEX ix2 (Name));
@@@@
SELECT * FROM dbo.T WITH (FORCESEEK) WHERE Id > @i;
@@@@
SELECT GETUTCDATE() AT TIME ZONE 'UTC' AT TIME ZONE 'Central European Standard Time';
@@@@
WITH XMLNAMESPACES ('urn:x' AS x) SELECT Doc.value('(/x:a)[1]', 'int') FROM dbo.T;
@@@@
SELECT * FROM dbo.T AS t1 INNER MERGE JOIN dbo.U AS u1 ON u1.Id = t1.Id;
@@@@
SELECT IIF(a > b, a, b), CHOOSE(idx, 'x', 'y') FROM dbo.T;
@@@@
SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY (SELECT NULL)) FROM dbo.T;
@@@@
SELECT a FROM dbo.T GROUP BY a HAVING COUNT(DISTINCT b) > 1 ORDER BY COUNT(*) DESC;
@@@@
SELECT * FROM dbo.T CROSS JOIN dbo.U;
@@@@
SELECT * FROM dbo.T PIVOT (MAX(v) FOR k IN ([a], [b])) p UNPIVOT (val FOR col IN (a, b)) u;
@@@@
SELECT a FROM dbo.T WHERE x IS DISTINCT FROM y AND z IS NOT DISTINCT FROM @v;
